/*
 * Draws one entry of a widget or of a preview into a PNG and reports what was drawn.
 * RenderCommand::run settles which build and settings apply and refuses options that clash;
 * renderPicture then asks the extension through askWidget or askPreview, which both return an
 * Asked, so the drawing and the report are the same for either. The pool is finished before
 * drawing starts, and notes go to stderr to leave standard output for the result.
 */
#include "host/commands/RenderCommand.h"

#include <iterator>
#include <limits>
#include <span>

#include "host/commands/SettingOptions.h"
#include "host/extension/ExtensionPool.h"
#include "host/extension/PreviewBuild.h"
#include "host/output/DrawingReport.h"
#include "host/output/PrintedLines.h"
#include "host/output/Say.h"
#include "host/plan/EntryWarnings.h"
#include "host/plan/PictureDrawing.h"
#include "host/render/RenderReport.h"
#include "host/settings/SettingsTable.h"
#include "host/support/HostError.h"
#include "platform/foundation/JSONWriter.h"

namespace host {
namespace {

// The entry to draw, of the widget it is drawn as, and what the extension printed meanwhile.
struct Asked {
  WidgetInfo widget;
  Entry entry;
  std::vector<std::string> printed;
};

// On stderr, so these lines never mix with a PNG or a JSON report on standard output.
void sayPrinted(const std::vector<std::string>& printed) {
  for (const auto& line : printed) sayOn(stderr, "extension printed: " + line);
}

Asked askWidget(ExtensionPool& pool, const PhoneSettings& settings) {
  const WidgetInfo widget = requireWidget(pool.widgets(settings), settings.kind, settings.family);
  EntriesResponse response = pool.entries(settings);
  pool.finish();
  if (response.entries.empty()) {
    // The throw below keeps renderPicture from reaching its own sayPrinted, so what the extension
    // printed, perhaps the reason for the missing entry, is said here.
    sayPrinted(response.standardOutput);
    throw HostError("the " + std::string(name(settings.request)) + " has no entry to draw");
  }
  return {widget, std::move(response.entries.front()), std::move(response.standardOutput)};
}

Asked askPreview(ExtensionPool& pool, const PhoneSettings& settings, std::size_t number) {
  const PreviewInfo preview =
      requirePreview(pool.previews(settings), settings.kind, settings.family);
  EntriesResponse response = pool.entries(settings, WidgetSource::previews);
  pool.finish();
  if (response.entries.empty())
    throw HostError("the preview " + preview.name + " has no entry to draw");
  // The number counts from 1, and renderPicture has already refused 0, so number - 1 cannot wrap.
  // With 3 entries, 3 takes the last and 4 is refused.
  if (number > response.entries.size())
    throw UsageError("--entry " + std::to_string(number) + ": the preview " + preview.name +
                     " has " + std::to_string(response.entries.size()) + " entries in " +
                     std::string(widgetkit::name(settings.family)));
  return {asWidget(preview), std::move(response.entries[number - 1]),
          std::move(response.standardOutput)};
}

// Takes the entry's warnings by value and appends those of the drawing, so the report carries both
// in one list, the entry's first.
void reportJSON(const PhoneSettings& settings, const RenderOptions& asked,
                const render::RenderRequest& drawing, const render::RenderResult& result,
                std::vector<std::string> warnings, const std::vector<std::string>& printed) {
  foundation::JSONWriter json;
  beginDrawingReport(json, "render");
  json.key("file");
  json.string(asked.out.string());
  json.key("pixelWidth");
  json.number(std::int64_t(result.pixelWidth));
  json.key("pixelHeight");
  json.number(std::int64_t(result.pixelHeight));
  json.key("url");
  // A picture without a tap URL still gets the key, with null as its value.
  result.url ? json.string(*result.url) : json.null();
  json.key("warnings");
  std::ranges::copy(drawingWarnings(result), std::back_inserter(warnings));
  writeTextArray(json, warnings);
  json.key("stdout");
  writePrintedLines(json, printed);
  json.key("settings");
  json.beginObject();
  writeSettings(json, settings);
  json.endObject();
  render::writeDrawnContent(json, drawing, result);
  json.endObject();
  printReport(json);
}

}  // namespace

void renderPicture(const Invocation& invocation, const RenderOptions& asked) {
  requireAccentedMode(invocation.settings);
  if (asked.entry < 1) throw UsageError("--entry: an entry number from 1 on");
  // The copy takes the preview's name as its kind and the timeline as its request, so the
  // extension's answer, the drawing and the JSON settings all follow the same values.
  PhoneSettings settings = invocation.settings;
  if (asked.preview) {
    settings.kind = *asked.preview;
    settings.request = EntryRequest::timeline;
  }
  ExtensionPool pool(invocation.host);
  const Asked drawn =
      asked.preview ? askPreview(pool, settings, asked.entry) : askWidget(pool, settings);
  sayPrinted(drawn.printed);
  // warningsFor takes a span of entries; this is a span of just the one to draw.
  std::vector<std::string> warnings = warningsFor(std::span(&drawn.entry, 1), settings.os);
  printWarnings(warnings);
  const render::RenderRequest drawing =
      renderRequestFor(invocation.host, drawn.widget, settings, drawn.entry.view);
  const render::RenderResult result = drawPNG(drawing, asked.out, LinkPolicy::follow);
  if (invocation.json())
    return reportJSON(settings, asked, drawing, result, std::move(warnings), drawn.printed);
  std::string line = asked.out.string() + " " + std::to_string(result.pixelWidth) + "x" +
                     std::to_string(result.pixelHeight) + " px, tap URL " +
                     result.url.value_or("none");
  for (const auto& note : pictureNotes(result)) line += "; " + note;
  // With "-" the PNG itself is on standard output, so the line moves to stderr. It reads like
  // "card.png 300x300 px, tap URL none", with any notes after semicolons.
  sayOn(asked.out == "-" ? stderr : stdout, line);
}

void RenderCommand::declare(cli::Options& options) {
  settings.declare(options, {"kind", "family", "request"});
  auto named = options.text(
      "--preview", preview,
      "Draw the preview of this name instead of a widget (from the preview build by default)");
  // renderPicture overwrites the kind and the request for a preview, so giving either beside
  // --preview is refused. The family still applies, as it helps choose the preview.
  named.excludes(settings.option("kind")).excludes(settings.option("request"));
  // Only askPreview looks at the number; a widget is drawn from its first entry, hence the need
  // for --preview.
  options
      .number("--entry", entry, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
              "Which of the preview's entries, from 1 (default)")
      .needs(named);
  settings.declare(options, {"mode"});
  options
      .text("--out", out,
            "The PNG file to write; - for standard output, which --json then cannot share (the "
            "pair is refused)")
      .required();
  settings.declare(options, {"tint"});
  output.declare(options);
}

cli::ExitStatus RenderCommand::run(HostContext& context) const {
  Invocation invocation = preview ? context.previewBuild() : context.invocation;
  // A preview clears readsSuite; for a widget it stays as it was.
  context.readsSuite = context.readsSuite && !preview;
  settings.applyTo(invocation.settings);
  // Checked after applyTo, since that may be what fills in the kind.
  if (!preview && invocation.settings.kind.empty())
    throw UsageError("render: give a widget's KIND or --preview NAME");
  // Refused before renderPicture, so nothing has been drawn or written yet.
  if (out == "-" && output.json)
    throw UsageError(
        "render: --out - writes the PNG to standard output, where --json would "
        "print its report too; give --out a file, or leave out --json");
  invocation.form = output.form();
  renderPicture(invocation, RenderOptions{out, preview, std::size_t(entry)});
  return cli::ExitStatus::success;
}

}  // namespace host

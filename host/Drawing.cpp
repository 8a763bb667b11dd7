/*
 * Draws widget entries to PNG files or in memory, and runs the commands for a single picture and
 * for a stretch of simulated time. A command asks the extension for entries, renderRequestFor
 * turns an entry's view into a request, and drawPNG or drawPicture renders it and reports what
 * went wrong in the picture. Text lines go through sayOn, which keeps them clear of the progress
 * line, while JSON reports are written once the work is done. Warnings already said are remembered
 * for the whole process and shared between drawing threads.
 */
#include "host/Drawing.h"
#include "terminal/Joined.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <set>
#include <span>
#include <string>

#include "host/DrawingReport.h"
#include "host/HostError.h"
#include "host/Output.h"
#include "host/Progress.h"
#include "host/StandardOutput.h"
#include "host/render/CodePoint.h"
#include "host/render/Drawing.h"
#include "host/render/FileTarget.h"
#include "host/render/RenderReport.h"
#include "platform/foundation/Calendar.h"
#include "platform/ui/NodeQueries.h"
#include "terminal/TerminalText.h"

namespace host {

namespace fs = std::filesystem;
using render::LinkPolicy;

namespace {

// The PNG goes to standard output for `--out -`; what the host says about it then goes to
// standard error.
bool toStandardOutput(const fs::path& out) {
  // The whole path must be a lone dash; "./-" does not match.
  return out == "-";
}

// One line, escaped for the terminal, written whole at once whichever thread writes it;
// standard error has nowhere to report its own failure.
void sayOn(std::FILE* stream, const std::string& line) {
  // The newline is added after the escaping, so that it ends the line instead of being handled as
  // part of the text.
  const std::string safe = terminal::terminalSafe(line) + "\n";
  besideProgress([&] {
    if (stream == stdout) return printOut(safe);
    std::fwrite(safe.data(), 1, safe.size(), stream);
    std::fflush(stream);
  });
}

}  // namespace

void say(const std::string& line) {
  sayOn(stdout, line);
}

// An empty name picks the default device. An unknown one throws a UsageError that lists the known
// names, so commands also call this just to check the option early.
render::DeviceProfile deviceFor(const GlobalOptions& options) {
  if (options.device.empty()) return render::defaultDeviceProfile();
  if (auto profile = render::deviceProfile(options.device)) return *profile;
  std::vector<std::string> names;
  for (const auto& profile : render::deviceProfiles()) names.push_back(profile.name);
  throw UsageError("--device: no device \"" + options.device + "\" (there are " +
                   terminal::joined(names, ", ") + ")");
}

// Gathers what the renderer needs from the options, the widget and the view. The tint and the
// redaction keep their defaults here; drawEntry sets them afterwards. An unknown device throws, as
// in deviceFor.
render::RenderRequest renderRequestFor(const GlobalOptions& options, const WidgetInfo& widget,
                                       widgetkit::WidgetFamily family, const ui::Node& view,
                                       RenderMode mode) {
  render::RenderRequest request;
  request.view = view;
  request.family = family;
  request.device = deviceFor(options);
  request.os = options.os;
  request.contentMarginsDisabled = widget.contentMarginsDisabled;
  request.mode = mode;
  request.assetsDirectory = options.extensionDirectory / "Assets";
  request.locale = options.locale;
  request.appearance = options.appearance;
  request.textSize = options.textSize;
  return request;
}

// Turns the renderer's findings into sentences without printing them, so that the same text can
// serve standard error, the JSON reports and the gallery.
std::vector<std::string> drawingWarnings(const render::RenderResult& result) {
  std::vector<std::string> warnings;
  for (const auto& name : result.missingImages)
    warnings.push_back("missing image \"" + name + "\", drawn as nothing");
  for (const auto& image : result.refusedImages)
    warnings.push_back("image \"" + image.name + "\" is " + std::to_string(image.pixelWidth) + "x" +
                       std::to_string(image.pixelHeight) + " pixels, more than the " +
                       std::to_string(render::kLargestImageArea) +
                       " the phone draws; drawn as nothing");
  for (const auto& name : result.missingFonts)
    warnings.push_back("no bundle font \"" + name + "\", drawn in the machine's");
  for (const auto& line : result.fontSubstitutions) warnings.push_back(line);
  // All missing glyphs share one warning: a single character ends in "draws it as a box", two or
  // more in "draws each as a box".
  if (!result.missingGlyphs.empty()) {
    std::vector<std::string> characters;
    for (char32_t codePoint : result.missingGlyphs)
      characters.push_back(render::codePointName(codePoint));
    warnings.push_back("no font has a glyph for " + terminal::joined(characters, ", ") +
                       ": the phone draws " + (characters.size() == 1 ? "it" : "each") +
                       " as a box");
  }
  return warnings;
}

// Prints the warnings with kind, family and OS in front, but returns them without that prefix. The
// gallery stores the returned ones beside the picture's settings, which already name all three.
std::vector<std::string> entryWarnings(const Entry& entry, const std::string& kind,
                                       widgetkit::WidgetFamily family,
                                       foundation::OperatingSystemVersion os) {
  std::vector<std::string> warnings = warningsFor(std::span(&entry, 1), os);
  std::vector<std::string> named;
  for (const auto& warning : warnings)
    named.push_back(kind + " " + std::string(widgetkit::name(family)) + " on OS " + os.text() +
                    ", " + warning);
  printWarnings(named);
  return warnings;
}

namespace {

// On standard error, each line once for the whole run: a gallery or a recorded set draws the
// same bundle many times, and its pictures' reports carry the warnings of each.
void reportWarnings(const render::RenderResult& result) {
  // Both statics are shared by every thread that draws. insert tells whether the text is new, so
  // of two threads with the same warning just one prints it.
  static std::mutex mutex;
  static std::set<std::string> said;
  for (const auto& warning : drawingWarnings(result)) {
    {
      // The lock covers the set alone and is released before sayOn, so a slow write does not hold
      // up the other drawing threads here.
      std::lock_guard lock(mutex);
      if (!said.insert(warning).second) continue;
    }
    sayOn(stderr, "widgethost: " + warning);
  }
}

}  // namespace

// Warnings are reported once the picture has been drawn. A RenderError becomes a HostError, the
// failure type the commands promise; other exceptions pass through unchanged.
render::RenderResult drawPNG(const render::RenderRequest& request, const fs::path& file,
                             LinkPolicy links) {
  try {
    render::RenderResult result = render::renderPNG(request, file, links);
    reportWarnings(result);
    return result;
  } catch (const render::RenderError& error) {
    throw HostError(std::string("cannot draw: ") + error.what());
  }
}

// The counterpart of drawPNG that returns the rendering instead of writing a file, with the same
// warnings and the same change of error type.
render::Rendering drawPicture(const render::RenderRequest& request) {
  try {
    render::Rendering rendering = render::render(request);
    reportWarnings(rendering.result);
    return rendering;
  } catch (const render::RenderError& error) {
    throw HostError(std::string("cannot draw: ") + error.what());
  }
}

// Missing parent folders are made too. A folder that already exists is no error, so a command can
// be run again into the same place.
void makeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw HostError("cannot make the folder " + folder.string() + ": " + error.message());
}

// The comparison takes in the whole version: 17.5 has no accented mode, 18.0.0 and later do.
bool hasAccentedMode(foundation::OperatingSystemVersion os) {
  return os >= foundation::OperatingSystemVersion{18, 0, 0};
}

// Full color is in the list for every OS and comes first.
std::vector<RenderMode> modesOn(foundation::OperatingSystemVersion os) {
  if (hasAccentedMode(os)) return {RenderMode::fullColor, RenderMode::accented};
  return {RenderMode::fullColor};
}

namespace {

std::string pixels(const render::RenderResult& result) {
  return std::to_string(result.pixelWidth) + "x" + std::to_string(result.pixelHeight);
}

std::string linkOrNone(const std::optional<std::string>& url) {
  return url ? *url : "none";
}

// Words the reason for a delayed reload, with the limit that caused it. The interval's count is
// printed as it stands and called minutes, so the rule must be held in minutes. An undeferred
// reload gives an empty string; simulate does not ask in that case.
std::string deferralReason(Deferral deferral, const PacingRules& rules) {
  switch (deferral) {
    case Deferral::minimumInterval:
      return "less than " + std::to_string(rules.minimumInterval.count()) +
             " minutes after the last reload";
    case Deferral::dailyBudget:
      return "the budget of " + std::to_string(rules.dailyBudget) + " reloads in 24 hours is spent";
    case Deferral::none:
      break;
  }
  return "";
}

}  // namespace

// Records the settings a picture was drawn with, for the reports. The device is stored under its
// resolved name, so a run without --device still names the one it used. The tint is kept for the
// accented mode alone and is otherwise absent.
PictureSettings settingsOf(const GlobalOptions& options, std::string kind,
                           widgetkit::WidgetFamily family, EntryRequest request, RenderMode mode,
                           render::Color tint) {
  return PictureSettings{std::move(kind),
                         family,
                         request,
                         options.os,
                         mode,
                         deviceFor(options).name,
                         options.seed,
                         options.now,
                         options.locale,
                         options.appearance,
                         options.textSize,
                         mode == RenderMode::accented ? std::optional(tint) : std::nullopt};
}

// Draws the first entry of the answer to a single request. A mode the OS lacks is refused before
// any process is started.
void renderEntry(const GlobalOptions& options, const RenderOptions& asked, OutputForm form) {
  if (asked.mode == RenderMode::accented && !hasAccentedMode(options.os))
    throw UsageError("--mode accented: OS " + options.os.text() +
                     " has no accented home screen (it exists from 18.0 on)");
  ExtensionProcess process(launchFor(options));
  ExtensionClient client(process);
  // A copy, because requireWidget returns a reference into the list that client.widgets() gave for
  // this one call.
  const WidgetInfo widget = requireWidget(client.widgets(), asked.kind, asked.family);
  deviceFor(options);  // refuse an unknown device before asking for entries
  EntriesResponse response = client.entries(asked.request, widget.kind, asked.family, options.now);
  process.finish();
  // Without an entry drawEntry is not reached, so the extension's own output is shown here; it may
  // explain why nothing came back.
  if (response.entries.empty()) {
    for (const auto& line : response.standardOutput) sayOn(stderr, "extension printed: " + line);
    throw HostError("the " + std::string(name(asked.request)) + " has no entry to draw");
  }
  drawEntry(options, widget, response.entries.front(), response.standardOutput, asked, form);
}

// Draws an entry that has already been fetched, and does not talk to the extension itself.
// `printed` holds the lines the extension wrote while answering; they go to standard error and, in
// JSON form, into the report as well.
void drawEntry(const GlobalOptions& options, const WidgetInfo& widget, const Entry& entry,
               const std::vector<std::string>& printed, const RenderOptions& asked,
               OutputForm form) {
  for (const auto& line : printed) sayOn(stderr, "extension printed: " + line);
  std::vector<std::string> warnings = warningsFor(std::span(&entry, 1), options.os);
  printWarnings(warnings);
  render::RenderRequest drawing =
      renderRequestFor(options, widget, asked.family, entry.view, asked.mode);
  drawing.tint = asked.tint;
  // Only a placeholder is drawn redacted; snapshots and timelines show their content.
  drawing.redacted = asked.request == EntryRequest::placeholder;
  auto result = drawPNG(drawing, asked.out, LinkPolicy::follow);
  if (form != OutputForm::json)
    return sayOn(
        toStandardOutput(asked.out) ? stderr : stdout,
        asked.out.string() + " " + pixels(result) + " px, tap URL " + linkOrNone(result.url));
  foundation::JSONWriter json;
  beginDrawingReport(json, "render");
  json.key("file");
  json.string(asked.out.string());
  json.key("pixelWidth");
  json.number(std::int64_t(result.pixelWidth));
  json.key("pixelHeight");
  json.number(std::int64_t(result.pixelHeight));
  json.key("url");
  result.url ? json.string(*result.url) : json.null();
  json.key("warnings");
  // The rule warnings were printed above, and drawPNG has reported the drawing ones. They are
  // joined here for the report, which carries them even when standard error left out a repeat.
  std::ranges::copy(drawingWarnings(result), std::back_inserter(warnings));
  writeTextArray(json, warnings);
  json.key("stdout");
  writeTextArray(json, printed);
  json.key("settings");
  // writeSettings adds its keys to an object that the caller opens and closes.
  json.beginObject();
  writeSettings(
      json, settingsOf(options, widget.kind, asked.family, asked.request, asked.mode, asked.tint));
  json.endObject();
  // These keys go straight into the report's outer object, which beginDrawingReport opened and the
  // next line closes.
  render::writeDrawnContent(json, drawing, result);
  json.endObject();
  printReport(json);
}

namespace {

// What one entry showed, taken from its view, so the view itself need not be kept. `file` stays
// empty when no output folder was given.
struct SimulatedEntry {
  foundation::Date date;
  std::vector<std::string> images, texts;
  std::optional<std::string> url;
  std::optional<fs::path> file;
};

// One answer of the extension. `asked` is the simulated time of the request; `reloadAfter` is the
// date the extension wished for, before pacing, so the next timeline's `asked` can be later.
struct SimulatedTimeline {
  foundation::Date asked;
  std::vector<SimulatedEntry> entries;
  std::optional<foundation::Date> reloadAfter;
  std::vector<std::string> standardOutput;
};

// Writes the whole run as one report. A missing URL, file or reload date is written as null, so
// each key is present in every record.
void writeSimulation(const SimulateOptions& asked, const foundation::Date& start,
                     const std::vector<SimulatedTimeline>& timelines) {
  foundation::JSONWriter json;
  beginDrawingReport(json, "simulate");
  json.key("kind");
  json.string(asked.kind);
  json.key("family");
  json.string(widgetkit::name(asked.family));
  json.key("start");
  json.string(start.iso8601());
  json.key("hours");
  json.number(std::int64_t(asked.hours));
  json.key("timelines");
  json.beginArray();
  for (const auto& timeline : timelines) {
    json.beginObject();
    json.key("date");
    json.string(timeline.asked.iso8601());
    json.key("entries");
    json.beginArray();
    for (const auto& entry : timeline.entries) {
      json.beginObject();
      json.key("date");
      json.string(entry.date.iso8601());
      json.key("images");
      writeTextArray(json, entry.images);
      json.key("texts");
      writeTextArray(json, entry.texts);
      json.key("url");
      entry.url ? json.string(*entry.url) : json.null();
      json.key("file");
      entry.file ? json.string(entry.file->string()) : json.null();
      json.endObject();
    }
    json.endArray();
    json.key("reloadAfter");
    timeline.reloadAfter ? json.string(timeline.reloadAfter->iso8601()) : json.null();
    json.key("stdout");
    writeTextArray(json, timeline.standardOutput);
    json.endObject();
  }
  json.endArray();
  json.endObject();
  printReport(json);
}

}  // namespace

// Plays the host over simulated time: ask for a timeline, show and perhaps draw its entries, then
// jump to the paced reload date and ask again. Nothing waits for real time to pass. The run ends
// when the extension gives no reload date or the next reload falls outside the span.
void simulate(const GlobalOptions& options, const SimulateOptions& asked, OutputForm form) {
  // 0 hours is allowed: the end is tested after a timeline has been handled, so the first one is
  // asked for in any case.
  if (asked.hours < 0) throw UsageError("--hours: a number of hours from 0 on");
  if (asked.pacing.minimumInterval < std::chrono::minutes(1))
    throw UsageError("--min-interval: a number of minutes from 1 on");
  if (asked.pacing.dailyBudget < 1) throw UsageError("--budget: a number of reloads from 1 on");
  ExtensionProcess process(launchFor(options));
  ExtensionClient client(process);
  const WidgetInfo widget = requireWidget(client.widgets(), asked.kind, asked.family);
  // Called for its check alone. Without an output folder nothing is drawn, and an unknown device
  // would otherwise go unnoticed.
  deviceFor(options);
  if (asked.out) makeFolder(*asked.out);
  const bool text = form != OutputForm::json;

  // Read once, so the end of the span and the hours of progress are measured from the same moment.
  const foundation::Date start = options.now.value_or(foundation::Date());
  // None when the span ends past the calendar's last date: then the calendar's end ends it.
  const auto end = foundation::Calendar::current().date(foundation::Calendar::Component::hour,
                                                        asked.hours, start, false);
  ReloadPacing pacing(asked.pacing);
  std::vector<SimulatedTimeline> timelines;
  int pictures = 0;
  foundation::Date now = start;
  Progress progress("simulate", std::size_t(asked.hours), "hours");
  // The simulated hours gone by, on the progress line that each printed line moves below.
  auto tell = [&](const std::string& line) {
    progress.clear();
    say(line);
    // Only whole hours count: 90 minutes after the start shows as 1. The JSON form does not call
    // this, so its progress line is not moved on from here.
    progress.update(std::size_t(
        std::chrono::duration_cast<std::chrono::hours>(now.instant() - start.instant()).count()));
  };
  for (;;) {
    // Every reload is recorded, the first included, before pace() is asked about the next, so the
    // limits take this one into account.
    pacing.record(now);
    EntriesResponse response =
        client.entries(EntryRequest::timeline, widget.kind, asked.family, now);
    SimulatedTimeline timeline{now, {}, response.reloadAfter, response.standardOutput};
    printWarnings(warningsFor(response.entries, options.os));
    if (text) {
      for (const auto& line : response.standardOutput) tell("  extension printed: " + line);
      if (response.entries.empty()) tell(now.iso8601() + "  no entries");
    }
    for (const auto& entry : response.entries) {
      SimulatedEntry drawn{entry.date, ui::imagesInDrawingOrder(entry.view),
                           ui::textsInDrawingOrder(entry.view), ui::widgetURL(entry.view),
                           std::nullopt};
      if (asked.out) {
        // The number runs on through the whole simulation, 1, 2, 3 and so on, so entries with the
        // same date, or from different timelines, do not share a file.
        drawn.file =
            *asked.out / (std::to_string(++pictures) + "-" + fileNamePart(widget.kind) + ".png");
        // The simulation draws in full color on every OS, with the appearance and text size from
        // the options.
        drawPNG(renderRequestFor(options, widget, asked.family, entry.view, RenderMode::fullColor),
                *drawn.file, LinkPolicy::replace);
      }
      if (text)
        tell(drawn.date.iso8601() + "  images: " + terminal::joined(drawn.images, ", ") +
             "  texts: " + terminal::joined(drawn.texts, " | ") + "  url: " +
             linkOrNone(drawn.url) + (drawn.file ? "  -> " + drawn.file->string() : std::string()));
      timeline.entries.push_back(std::move(drawn));
    }
    timelines.push_back(std::move(timeline));
    // The host comes back once the reload date has passed, held to the phone's pacing; a span
    // past the calendar's last date runs to the calendar's end.
    if (!response.reloadAfter) break;
    const PacedReload next = pacing.pace(*response.reloadAfter);
    // The end itself still counts: with a span from 09:00 to 12:00, a reload at 12:00 is simulated
    // and one at 12:01 ends the run.
    if (end ? next.date > *end : !foundation::Calendar::contains(next.date)) break;
    // The line shows the wished date first and then the paced one, since the loop goes on from the
    // second.
    if (next.deferral != Deferral::none && text)
      tell(response.reloadAfter->iso8601() + "  reload deferred to " + next.date.iso8601() + ": " +
           deferralReason(next.deferral, asked.pacing));
    now = next.date;
  }
  progress.clear();
  process.finish();
  // The JSON report is written in one piece after the process has finished. The reloads per day
  // appear in the text form only.
  if (!text) return writeSimulation(asked, start, timelines);
  for (const auto& [day, reloads] : pacing.reloadsPerDay())
    say("reloads " + day + ": " + std::to_string(reloads) + " of " +
        std::to_string(asked.pacing.dailyBudget));
}

}  // namespace host

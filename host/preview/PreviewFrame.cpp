#include "host/preview/PreviewFrame.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>

#include "host/commands/Drawing.h"
#include "host/render/Drawing.h"
#include "host/rules/ReloadPacing.h"
#include "host/support/HostError.h"
#include "platform/foundation/Calendar.h"
#include "platform/ui/NodeQueries.h"
#include "platform/ui/TreeText.h"

namespace host::preview {
namespace {

namespace fs = std::filesystem;

GlobalOptions onSettings(const GlobalOptions& options, const PreviewSettings& settings) {
  GlobalOptions result = options;
  result.os = settings.os;
  result.device = settings.device;
  result.locale = settings.locale;
  result.appearance = settings.appearance;
  result.textSize = settings.textSize;
  return result;
}

std::string fileBytes(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (!stream.good() && !stream.eof()) throw HostError("cannot read back " + file.string());
  return bytes;
}

// The picture goes through the PNG file writer `render` uses, then into memory.
PreviewPicture drawEntry(const GlobalOptions& options, const PreviewSettings& settings,
                         const WidgetInfo& widget, widgetkit::WidgetFamily family,
                         const Entry& entry, const fs::path& scratch) {
  PreviewPicture picture;
  picture.kind = widget.kind;
  picture.displayName = widget.displayName;
  picture.family = family;
  picture.date = entry.date;
  picture.texts = ui::textsInDrawingOrder(entry.view);
  picture.tree = ui::treeText(entry.view);
  render::RenderRequest request =
      renderRequestFor(options, widget, family, entry.view, settings.mode);
  request.tint = settings.tint;
  const fs::path file = scratch / "picture.png";
  try {
    render::RenderResult result = render::renderPNG(request, file);
    picture.png = fileBytes(file);
    picture.pointWidth = int(result.pixelWidth / request.device.scale);
    picture.pointHeight = int(result.pixelHeight / request.device.scale);
    picture.url = result.url;
    picture.warnings = warningsFor(std::span(&entry, 1), options.os);
    std::ranges::copy(drawingWarnings(result), std::back_inserter(picture.warnings));
  } catch (const render::RenderError& error) {
    picture.error = std::string("cannot draw: ") + error.what();
  }
  std::error_code ignored;
  fs::remove(file, ignored);
  return picture;
}

}  // namespace

PreviewFrame drawFrame(PreviewExtensions& extensions, const GlobalOptions& options,
                       const PreviewSettings& settings, const fs::path& scratch) {
  PreviewFrame frame;
  const GlobalOptions asked = onSettings(options, settings);
  try {
    ExtensionPool& pool = extensions.poolFor(asked);
    for (const WidgetInfo& widget : pool.widgets(asked.os)) {
      for (widgetkit::WidgetFamily family : widget.families) {
        EntriesResponse response =
            pool.entries(asked.os, EntryRequest::timeline, widget.kind, family, options.now);
        frame.standardOutput.insert(frame.standardOutput.end(), response.standardOutput.begin(),
                                    response.standardOutput.end());
        if (response.entries.empty()) {
          PreviewPicture empty;
          empty.kind = widget.kind;
          empty.displayName = widget.displayName;
          empty.family = family;
          empty.error = "the timeline has no entry to draw";
          frame.pictures.push_back(std::move(empty));
          continue;
        }
        frame.pictures.push_back(
            drawEntry(asked, settings, widget, family, response.entries.front(), scratch));
      }
    }
  } catch (const HostError& error) {
    frame.pictures.clear();
    frame.error = error.what();
  }
  return frame;
}

PreviewTimeline drawTimeline(PreviewExtensions& extensions, const GlobalOptions& options,
                             const PreviewSettings& settings, const TimelineAsk& ask,
                             const fs::path& scratch) {
  if (ask.hours < 1 || ask.hours > kMaximumTimelineHours)
    throw UsageError("hours: from 1 to " + std::to_string(kMaximumTimelineHours));
  PreviewTimeline timeline;
  const GlobalOptions asked = onSettings(options, settings);
  try {
    ExtensionPool& pool = extensions.poolFor(asked);
    const WidgetInfo widget = requireWidget(pool.widgets(asked.os), ask.kind, ask.family);
    const auto end = foundation::Calendar::current().date(foundation::Calendar::Component::hour,
                                                          ask.hours, ask.start, false);
    // As `simulate` does: the host comes back once the reload date has passed, held to the
    // phone's pacing.
    ReloadPacing pacing{PacingRules{}};
    std::size_t drawn = 0;
    for (foundation::Date now = ask.start; drawn < kMaximumTimelineEntries;) {
      pacing.record(now);
      EntriesResponse response =
          pool.entries(asked.os, EntryRequest::timeline, widget.kind, ask.family, now);
      TimelineReload reload;
      reload.at = now;
      for (const Entry& entry : response.entries) {
        if (drawn++ == kMaximumTimelineEntries) break;
        reload.entries.push_back(drawEntry(asked, settings, widget, ask.family, entry, scratch));
      }
      timeline.reloads.push_back(std::move(reload));
      if (!response.reloadAfter) break;
      const PacedReload next = pacing.pace(*response.reloadAfter);
      if (end ? next.date > *end : !foundation::Calendar::contains(next.date)) break;
      now = next.date;
    }
  } catch (const HostError& error) {
    timeline.reloads.clear();
    timeline.error = error.what();
  }
  return timeline;
}

}  // namespace host::preview

#include "host/preview/PreviewFrame.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <span>
#include <utility>

#include "host/plan/EntryWarnings.h"
#include "host/plan/PictureDrawing.h"
#include "host/plan/PlanRunner.h"
#include "host/plan/ReloadSimulation.h"
#include "host/support/HostError.h"
#include "platform/ui/NodeQueries.h"
#include "platform/ui/TreeText.h"

namespace host::preview {
namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (!stream.good() && !stream.eof()) throw HostError("cannot read back " + file.string());
  return bytes;
}

PreviewPicture pictureOf(const WidgetInfo& widget, const PhoneSettings& settings,
                         const Entry& entry) {
  PreviewPicture picture;
  picture.kind = widget.kind;
  picture.displayName = widget.displayName;
  picture.family = settings.family;
  picture.date = entry.date;
  picture.texts = ui::textsInDrawingOrder(entry.view);
  picture.tree = ui::treeText(entry.view);
  return picture;
}

// The drawn picture goes through the PNG file writer `render` uses, then into memory.
void fillDrawing(PreviewPicture& picture, const PhoneSettings& settings, const Entry& entry,
                 const render::Rendering& rendering, const fs::path& scratch) {
  static std::atomic<std::uint64_t> written = 0;
  const fs::path file = scratch / ("picture-" + std::to_string(++written) + ".png");
  try {
    render::writePNG(rendering.picture, file, LinkPolicy::follow);
    picture.png = fileBytes(file);
    picture.pointWidth = int(rendering.result.pixelWidth / settings.device.scale);
    picture.pointHeight = int(rendering.result.pixelHeight / settings.device.scale);
    picture.url = rendering.result.url;
    picture.warnings = warningsFor(std::span(&entry, 1), settings.os);
    std::ranges::copy(drawingWarnings(rendering.result), std::back_inserter(picture.warnings));
  } catch (const render::RenderError& error) {
    picture.error = std::string("cannot draw: ") + error.what();
  }
  std::error_code ignored;
  fs::remove(file, ignored);
}

PreviewPicture drawnEntry(const HostOptions& host, const WidgetInfo& widget,
                          const PhoneSettings& settings, const Entry& entry,
                          const fs::path& scratch) {
  PreviewPicture picture = pictureOf(widget, settings, entry);
  try {
    fillDrawing(picture, settings, entry,
                render::render(renderRequestFor(host, widget, settings, entry.view)), scratch);
  } catch (const render::RenderError& error) {
    picture.error = std::string("cannot draw: ") + error.what();
  }
  return picture;
}

using Place = std::pair<std::string, widgetkit::WidgetFamily>;

// The frame's pictures as they come from the drawing threads, and what each request printed.
struct Drawn {
  std::mutex mutex;
  std::map<Place, PreviewPicture> pictures;
  std::map<Place, std::vector<std::string>> printed;
};

// Every widget in every family, in the order the bundle lists them.
void collect(const std::vector<WidgetInfo>& widgets, Drawn& drawn, PreviewFrame& frame) {
  for (const WidgetInfo& widget : widgets)
    for (widgetkit::WidgetFamily family : widget.families) {
      const Place place{widget.kind, family};
      auto printed = drawn.printed[place];
      frame.standardOutput.insert(frame.standardOutput.end(), printed.begin(), printed.end());
      frame.pictures.push_back(std::move(drawn.pictures[place]));
    }
}

}  // namespace

PreviewFrame drawFrame(PreviewExtensions& extensions, const HostOptions& host,
                       const PhoneSettings& settings, const fs::path& scratch) {
  PreviewFrame frame;
  PlanRun run{WidgetSource::widgets, settings, {}, "", 0, false, {}};
  run.base.request = EntryRequest::timeline;
  Drawn drawn;
  try {
    const auto widgets = runPlan(
        extensions.pool(), host, run,
        [&](DrawnPicture picture) -> std::optional<std::string> {
          PreviewPicture shown = pictureOf(picture.widget, picture.settings, picture.entry());
          if (picture.error)
            shown.error = *picture.error;
          else
            fillDrawing(shown, picture.settings, picture.entry(), picture.rendering, scratch);
          const Place place{picture.widget.kind, picture.settings.family};
          std::lock_guard lock(drawn.mutex);
          drawn.pictures[place] = std::move(shown);
          drawn.printed[place] = picture.response->standardOutput;
          return std::nullopt;
        },
        [&](const PlannedAsk& ask, const EntriesResponse& response) {
          PreviewPicture empty;
          empty.kind = ask.widget.kind;
          empty.displayName = ask.widget.displayName;
          empty.family = ask.settings.family;
          empty.error = "the timeline has no entry to draw";
          const Place place{ask.widget.kind, ask.settings.family};
          std::lock_guard lock(drawn.mutex);
          drawn.pictures[place] = std::move(empty);
          drawn.printed[place] = response.standardOutput;
        });
    collect(widgets.front(), drawn, frame);
  } catch (const HostError& error) {
    frame.pictures.clear();
    frame.error = error.what();
  }
  return frame;
}

PreviewTimeline drawTimeline(PreviewExtensions& extensions, const HostOptions& host,
                             const PhoneSettings& settings, const TimelineAsk& ask,
                             const fs::path& scratch) {
  if (ask.hours < 1 || ask.hours > kMaximumTimelineHours)
    throw UsageError("hours: from 1 to " + std::to_string(kMaximumTimelineHours));
  PreviewTimeline timeline;
  PhoneSettings asked = settings;
  asked.kind = ask.kind;
  asked.family = ask.family;
  asked.now = ask.start;
  try {
    ExtensionPool& pool = extensions.pool();
    const WidgetInfo widget = requireWidget(pool.widgets(asked), ask.kind, ask.family);
    std::size_t drawn = 0;
    simulateReloads(pool, asked, ask.hours, PacingRules{}, [&](const SimulatedReload& reload) {
      TimelineReload shown{reload.at, {}};
      for (const Entry& entry : reload.response.entries) {
        if (drawn++ == kMaximumTimelineEntries) break;
        shown.entries.push_back(drawnEntry(host, widget, asked, entry, scratch));
      }
      timeline.reloads.push_back(std::move(shown));
      return drawn < kMaximumTimelineEntries;
    });
  } catch (const HostError& error) {
    timeline.reloads.clear();
    timeline.error = error.what();
  }
  return timeline;
}

}  // namespace host::preview

#include "host/preview/PreviewFrame.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "host/ExtensionClient.h"
#include "host/ExtensionProcess.h"
#include "host/HostError.h"
#include "host/render/Renderer.h"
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
  return result;
}

render::DeviceProfile deviceOf(const PreviewSettings& settings) {
  if (settings.device.empty()) return render::defaultDeviceProfile();
  return render::deviceProfile(settings.device).value_or(render::defaultDeviceProfile());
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
  picture.family = family;
  picture.date = entry.date;
  picture.texts = ui::textsInDrawingOrder(entry.view);
  picture.tree = ui::treeText(entry.view);
  render::RenderRequest request;
  request.view = entry.view;
  request.family = family;
  request.device = deviceOf(settings);
  request.os = settings.os;
  request.contentMarginsDisabled = widget.contentMarginsDisabled;
  request.mode = settings.mode;
  request.assetsDirectory = options.extensionDirectory / "Assets";
  const fs::path file = scratch / "picture.png";
  try {
    render::RenderResult result = render::renderPNG(request, file);
    picture.png = fileBytes(file);
    picture.pointWidth = int(result.pixelWidth / request.device.scale);
    picture.pointHeight = int(result.pixelHeight / request.device.scale);
    picture.url = result.url;
    for (const auto& name : result.missingImages)
      picture.warnings.push_back("missing image \"" + name + "\", drawn as nothing");
    for (const auto& name : result.missingFonts)
      picture.warnings.push_back("font \"" + name + "\" is not the bundle's, drawn in another");
  } catch (const render::RenderError& error) {
    picture.error = std::string("cannot draw: ") + error.what();
  }
  std::error_code ignored;
  fs::remove(file, ignored);
  return picture;
}

}  // namespace

PreviewFrame drawFrame(const GlobalOptions& options, const PreviewSettings& settings,
                       const fs::path& scratch) {
  PreviewFrame frame;
  const GlobalOptions asked = onSettings(options, settings);
  try {
    ExtensionProcess process(launchFor(asked));
    ExtensionClient client(process);
    for (const WidgetInfo& widget : client.widgets()) {
      for (widgetkit::WidgetFamily family : widget.families) {
        EntriesResponse response =
            client.entries(EntryRequest::timeline, widget.kind, family, options.now);
        frame.standardOutput.insert(frame.standardOutput.end(), response.standardOutput.begin(),
                                    response.standardOutput.end());
        if (response.entries.empty()) {
          PreviewPicture empty;
          empty.kind = widget.kind;
          empty.family = family;
          empty.error = "the timeline has no entry to draw";
          frame.pictures.push_back(std::move(empty));
          continue;
        }
        frame.pictures.push_back(
            drawEntry(asked, settings, widget, family, response.entries.front(), scratch));
      }
    }
    process.finish();
  } catch (const HostError& error) {
    frame.pictures.clear();
    frame.error = error.what();
  }
  return frame;
}

PreviewTimeline drawTimeline(const GlobalOptions& options, const PreviewSettings& settings,
                             const TimelineAsk& ask, const fs::path& scratch) {
  if (ask.hours < 1 || ask.hours > kMaximumTimelineHours)
    throw UsageError("hours: from 1 to " + std::to_string(kMaximumTimelineHours));
  PreviewTimeline timeline;
  const GlobalOptions asked = onSettings(options, settings);
  try {
    ExtensionProcess process(launchFor(asked));
    ExtensionClient client(process);
    const WidgetInfo widget = requireWidget(client.widgets(), ask.kind, ask.family);
    const auto end = foundation::Calendar::current().date(foundation::Calendar::Component::hour,
                                                          ask.hours, ask.start, false);
    std::size_t drawn = 0;
    // As `simulate` does: the host comes back once the reload date has passed.
    for (foundation::Date now = ask.start; drawn < kMaximumTimelineEntries;) {
      EntriesResponse response =
          client.entries(EntryRequest::timeline, widget.kind, ask.family, now);
      TimelineReload reload;
      reload.at = now;
      for (const Entry& entry : response.entries) {
        if (drawn++ == kMaximumTimelineEntries) break;
        reload.entries.push_back(drawEntry(asked, settings, widget, ask.family, entry, scratch));
      }
      timeline.reloads.push_back(std::move(reload));
      if (!response.reloadAfter || *response.reloadAfter <= now) break;
      now = *response.reloadAfter;
      if (!end || now > *end) break;
    }
    process.finish();
  } catch (const HostError& error) {
    timeline.reloads.clear();
    timeline.error = error.what();
  }
  return timeline;
}

}  // namespace host::preview

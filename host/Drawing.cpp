#include "host/Drawing.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "host/HostError.h"
#include "host/Output.h"
#include "host/Progress.h"
#include "host/render/Markup.h"
#include "host/render/Renderer.h"
#include "platform/foundation/Calendar.h"
#include "platform/ui/NodeQueries.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using render::markupEscaped;

void say(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

render::DeviceProfile device(const GlobalOptions& options) {
  if (options.device.empty()) return render::defaultDeviceProfile();
  if (auto profile = render::deviceProfile(options.device)) return *profile;
  std::vector<std::string> names;
  for (const auto& profile : render::deviceProfiles()) names.push_back(profile.name);
  throw UsageError("--device: no device \"" + options.device + "\" (there are " +
                   joined(names, ", ") + ")");
}

render::RenderRequest request(const GlobalOptions& options, const WidgetInfo& widget,
                              widgetkit::WidgetFamily family, const ui::Node& view,
                              RenderMode mode) {
  render::RenderRequest request;
  request.view = view;
  request.family = family;
  request.device = device(options);
  request.os = options.os;
  request.contentMarginsDisabled = widget.contentMarginsDisabled;
  request.mode = mode;
  request.assetsDirectory = options.extensionDirectory / "Assets";
  return request;
}

// Draws into `file`; missing images go to standard error, once each, by name.
render::RenderResult draw(const render::RenderRequest& request, const fs::path& file) {
  try {
    render::RenderResult result = render::renderPNG(request, file);
    for (const auto& name : result.missingImages)
      std::fprintf(stderr, "widgethost: missing image \"%s\", drawn as nothing\n", name.c_str());
    return result;
  } catch (const render::RenderError& error) {
    throw HostError(std::string("cannot draw: ") + error.what());
  }
}

std::string pixels(const render::RenderResult& result) {
  return std::to_string(result.pixelWidth) + "x" + std::to_string(result.pixelHeight);
}

std::string linkOrNone(const std::optional<std::string>& url) {
  return url ? *url : "none";
}

void makeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw HostError("cannot make the folder " + folder.string() + ": " + error.message());
}

// The tinted home screen, and with it accented drawing, exists from OS 18.0 on.
bool hasAccentedMode(foundation::OperatingSystemVersion os) {
  return os >= foundation::OperatingSystemVersion{18, 0, 0};
}

std::vector<RenderMode> modesOn(foundation::OperatingSystemVersion os) {
  if (hasAccentedMode(os)) return {RenderMode::fullColor, RenderMode::accented};
  return {RenderMode::fullColor};
}

// One extension for one OS, asked for its widgets at the start.
struct Session {
  explicit Session(const GlobalOptions& onOS)
      : options(onOS), process(launchFor(onOS)), client(process), widgets(client.widgets()) {}

  GlobalOptions options;
  ExtensionProcess process;
  ExtensionClient client;
  std::vector<WidgetInfo> widgets;
};

}  // namespace

void renderEntry(const GlobalOptions& options, const RenderOptions& asked) {
  if (asked.mode == RenderMode::accented && !hasAccentedMode(options.os))
    throw UsageError("--mode accented: OS " + options.os.text() +
                     " has no accented home screen (it exists from 18.0 on)");
  ExtensionProcess process(launchFor(options));
  ExtensionClient client(process);
  const WidgetInfo widget = requireWidget(client.widgets(), asked.kind, asked.family);
  device(options);  // refuse an unknown device before asking for entries
  EntriesResponse response = client.entries(asked.request, widget.kind, asked.family, options.now);
  process.finish();
  for (const auto& line : response.standardOutput)
    std::fprintf(stderr, "extension printed: %s\n", line.c_str());
  if (response.entries.empty())
    throw HostError("the " + std::string(name(asked.request)) + " has no entry to draw");
  auto result = draw(
      request(options, widget, asked.family, response.entries.front().view, asked.mode), asked.out);
  say(asked.out.string() + " " + pixels(result) + " px, tap URL " + linkOrNone(result.url));
}

void simulate(const GlobalOptions& options, const SimulateOptions& asked) {
  if (asked.hours < 0) throw UsageError("--hours: a number of hours from 0 on");
  ExtensionProcess process(launchFor(options));
  ExtensionClient client(process);
  const WidgetInfo widget = requireWidget(client.widgets(), asked.kind, asked.family);
  device(options);
  if (asked.out) makeFolder(*asked.out);

  const foundation::Date start = options.now.value_or(foundation::Date());
  const auto end = foundation::Calendar::current().date(foundation::Calendar::Component::hour,
                                                        asked.hours, start, false);
  foundation::Date now = start;
  Progress progress("simulate", std::size_t(asked.hours), "hours");
  // The simulated hours gone by, on the progress line that each printed line moves below.
  auto tell = [&](const std::string& line) {
    progress.clear();
    say(line);
    progress.update(std::size_t(
        std::chrono::duration_cast<std::chrono::hours>(now.instant() - start.instant()).count()));
  };
  for (int index = 1;; ++index) {
    EntriesResponse response =
        client.entries(EntryRequest::timeline, widget.kind, asked.family, now);
    for (const auto& line : response.standardOutput) tell("  extension printed: " + line);
    if (response.entries.empty()) tell(now.iso8601() + "  no entries");
    for (const auto& entry : response.entries) {
      std::string line = entry.date.iso8601() +
                         "  images: " + joined(ui::imagesInDrawingOrder(entry.view), ", ") +
                         "  texts: " + joined(ui::textsInDrawingOrder(entry.view), " | ") +
                         "  url: " + linkOrNone(ui::widgetURL(entry.view));
      if (asked.out) {
        fs::path file = *asked.out / (std::to_string(index) + "-" + widget.kind + ".png");
        draw(request(options, widget, asked.family, entry.view, RenderMode::fullColor), file);
        line += "  -> " + file.string();
      }
      tell(line);
    }
    // The host comes back once the reload date has passed; a date that does not move on
    // (the calendar's end) ends the simulation.
    if (!response.reloadAfter || *response.reloadAfter <= now) break;
    now = *response.reloadAfter;
    if (!end || now > *end) break;
  }
  progress.clear();
  process.finish();
}

void gallery(const GlobalOptions& options, const fs::path& out) {
  makeFolder(out);
  const render::DeviceProfile profile = device(options);
  std::vector<std::unique_ptr<Session>> sessions;
  std::size_t total = 0;
  for (foundation::OperatingSystemVersion os :
       {foundation::OperatingSystemVersion{16, 0, 0}, {17, 0, 0}, {18, 0, 0}}) {
    GlobalOptions onOS = options;
    onOS.os = os;
    sessions.push_back(std::make_unique<Session>(onOS));
    for (const WidgetInfo& widget : sessions.back()->widgets)
      total += widget.families.size() * modesOn(os).size();
  }
  Progress progress("gallery", total, "pictures");
  std::string cells;
  int count = 0;
  for (const auto& session : sessions) {
    const GlobalOptions& onOS = session->options;
    const foundation::OperatingSystemVersion os = onOS.os;
    for (const WidgetInfo& widget : session->widgets) {
      for (widgetkit::WidgetFamily family : widget.families) {
        // The snapshot, as the phone's widget gallery shows it: it leaves the counter alone.
        EntriesResponse response =
            session->client.entries(EntryRequest::snapshot, widget.kind, family, options.now);
        for (RenderMode mode : modesOn(os)) {
          const std::string modeName(ui::name(mode));
          const std::string label = widget.kind + " " + std::string(widgetkit::name(family)) +
                                    " OS " + os.text() + " " + modeName;
          const std::string file = widget.kind + "-" + std::string(widgetkit::name(family)) + "-" +
                                   os.text() + "-" + modeName + ".png";
          auto result =
              draw(request(onOS, widget, family, response.entries.front().view, mode), out / file);
          const std::string link = linkOrNone(result.url);
          cells += "<figure><a href=\"" + markupEscaped(result.url.value_or("#")) +
                   "\"><img src=\"" + markupEscaped(file) + "\" width=\"" +
                   std::to_string(int(result.pixelWidth / profile.scale)) + "\" alt=\"" +
                   markupEscaped(label) + "\"></a><figcaption>" + markupEscaped(label) +
                   "<br><code>" + markupEscaped(link) + "</code></figcaption></figure>\n";
          progress.clear();
          say("gallery: " + std::to_string(++count) + " " + label + " -> " + (out / file).string());
          progress.advance();
        }
      }
    }
    session->process.finish();
  }
  progress.clear();
  std::ofstream index(out / "index.html");
  index << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Widget gallery</title>\n"
           "<style>body{font-family:sans-serif;background:#1c1c1e;color:#eee}"
           "figure{display:inline-block;margin:12px;vertical-align:top}"
           "figcaption{font-size:12px;max-width:380px}code{color:#9cf}</style></head><body>\n"
        << "<h1>Widget gallery</h1><p>Device " << markupEscaped(profile.name)
        << "; each picture links to its tap URL. The accented home screen exists from OS 18 "
           "on.</p>\n"
        << cells << "</body></html>\n";
  if (!index) throw HostError("cannot write " + (out / "index.html").string());
  say("gallery: " + (out / "index.html").string());
}

}  // namespace host

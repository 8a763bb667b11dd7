#include "host/Drawing.h"

#include <cstdio>
#include <fstream>

#include "host/HostError.h"
#include "host/Output.h"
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
    for (const auto& image : result.refusedImages)
      std::fprintf(stderr,
                   "widgethost: image \"%s\" is %lldx%lld pixels, more than the %lld the phone "
                   "draws; drawn as nothing\n",
                   image.name.c_str(), image.pixelWidth, image.pixelHeight,
                   render::kLargestImageArea);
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
  printWarnings(warningsFor(std::span(response.entries).first(1), options.os));
  auto result = draw(
      request(options, widget, asked.family, response.entries.front().view, asked.mode), asked.out);
  say(asked.out.string() + " " + pixels(result) + " px, tap URL " + linkOrNone(result.url));
}

void simulate(const GlobalOptions& options, const SimulateOptions& asked) {
  if (asked.hours < 0) throw UsageError("--hours: a number of hours from 0 on");
  if (asked.pacing.minimumInterval < std::chrono::minutes(1))
    throw UsageError("--min-interval: a number of minutes from 1 on");
  if (asked.pacing.dailyBudget < 1) throw UsageError("--budget: a number of reloads from 1 on");
  ExtensionProcess process(launchFor(options));
  ExtensionClient client(process);
  const WidgetInfo widget = requireWidget(client.widgets(), asked.kind, asked.family);
  device(options);
  if (asked.out) makeFolder(*asked.out);

  const foundation::Date start = options.now.value_or(foundation::Date());
  // None when the span ends past the calendar's last date: then the calendar's end ends it.
  const auto end = foundation::Calendar::current().date(foundation::Calendar::Component::hour,
                                                        asked.hours, start, false);
  ReloadPacing pacing(asked.pacing);
  int pictures = 0;
  for (foundation::Date now = start;;) {
    pacing.record(now);
    EntriesResponse response =
        client.entries(EntryRequest::timeline, widget.kind, asked.family, now);
    for (const auto& line : response.standardOutput) say("  extension printed: " + line);
    printWarnings(warningsFor(response.entries, options.os));
    if (response.entries.empty()) say(now.iso8601() + "  no entries");
    for (const auto& entry : response.entries) {
      std::string line = entry.date.iso8601() +
                         "  images: " + joined(ui::imagesInDrawingOrder(entry.view), ", ") +
                         "  texts: " + joined(ui::textsInDrawingOrder(entry.view), " | ") +
                         "  url: " + linkOrNone(ui::widgetURL(entry.view));
      if (asked.out) {
        fs::path file = *asked.out / (std::to_string(++pictures) + "-" + widget.kind + ".png");
        draw(request(options, widget, asked.family, entry.view, RenderMode::fullColor), file);
        line += "  -> " + file.string();
      }
      say(line);
    }
    // The client holds every timeline to its policy.
    const PacedReload next = pacing.pace(*response.reloadAfter);
    if (end ? next.date > *end : !foundation::Calendar::contains(next.date)) break;
    if (next.deferral != Deferral::none)
      say(response.reloadAfter->iso8601() + "  reload deferred to " + next.date.iso8601() + ": " +
          deferralReason(next.deferral, asked.pacing));
    now = next.date;
  }
  process.finish();
  for (const auto& [day, reloads] : pacing.reloadsPerDay())
    say("reloads " + day + ": " + std::to_string(reloads) + " of " +
        std::to_string(asked.pacing.dailyBudget));
}

void gallery(const GlobalOptions& options, const fs::path& out) {
  makeFolder(out);
  const render::DeviceProfile profile = device(options);
  std::string cells;
  int count = 0;
  for (foundation::OperatingSystemVersion os :
       {foundation::OperatingSystemVersion{16, 0, 0}, {17, 0, 0}, {18, 0, 0}}) {
    GlobalOptions onOS = options;
    onOS.os = os;
    ExtensionProcess process(launchFor(onOS));
    ExtensionClient client(process);
    for (const WidgetInfo& widget : client.widgets()) {
      for (widgetkit::WidgetFamily family : widget.families) {
        // The snapshot, as the phone's widget gallery shows it: it leaves the counter alone.
        EntriesResponse response =
            client.entries(EntryRequest::snapshot, widget.kind, family, options.now);
        printWarnings(warningsFor(std::span(response.entries).first(1), os));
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
          say("gallery: " + std::to_string(++count) + " " + label + " -> " + (out / file).string());
        }
      }
    }
    process.finish();
  }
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

#include "host/preview/PreviewSite.h"

#include <stdlib.h>

#include <charconv>
#include <sstream>
#include <string>

#include "host/preview/PageResources.h"
#include "host/preview/PreviewFrame.h"
#include "host/preview/PreviewJSON.h"
#include "host/preview/PreviewSettings.h"
#include "host/preview/PreviewVariants.h"
#include "host/settings/SettingsTable.h"
#include "host/support/HostError.h"
#include "platform/foundation/GroupsDirectory.h"

namespace host::preview {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJSON = "application/json";

// The query's own parameters of the drawings, which are no settings.
constexpr const char* kOwnParameters[] = {"kind",   "family", "start",  "hours",
                                          "source", "vary",   "locales"};

Reply json(std::string body, int status = 200) {
  return Reply{status, kJSON, std::move(body)};
}

Query settingsOnly(Query query) {
  for (const char* own : kOwnParameters) query.erase(own);
  return query;
}

const std::string& required(const Query& query, const std::string& name) {
  auto found = query.find(name);
  if (found == query.end()) throw UsageError(name + ": missing");
  return found->second;
}

int hoursIn(const Query& query) {
  int hours = 0;
  const std::string& text = required(query, "hours");
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hours);
  if (error != std::errc() || end != text.data() + text.size())
    throw UsageError("hours: no whole number");
  return hours;
}

widgetkit::WidgetFamily familyIn(const Query& query) {
  auto family = query.find("family");
  if (family == query.end()) return widgetkit::WidgetFamily::systemSmall;
  PhoneSettings asked;
  try {
    settingNamed("family")->read(asked, family->second);
  } catch (const SettingError& error) {
    throw UsageError(std::string("family: ") + error.what());
  }
  return asked.family;
}

WidgetSource sourceIn(const Query& query) {
  auto source = query.find("source");
  if (source == query.end()) return WidgetSource::widgets;
  if (auto named = names::parse<WidgetSource>(source->second)) return *named;
  throw UsageError("source: widgets or previews, not \"" + source->second + "\"");
}

// "en de ar" as its locales.
std::vector<foundation::Locale> localesIn(const Query& query) {
  auto text = query.find("locales");
  std::vector<foundation::Locale> locales;
  if (text == query.end()) return locales;
  std::istringstream words(text->second);
  for (std::string word; words >> word;) {
    auto locale = foundation::Locale::parse(word);
    if (!locale) throw UsageError("locales: \"" + word + "\" is no BCP 47 language tag");
    locales.push_back(*locale);
  }
  return locales;
}

// The extension sees the suite read-only unless the user asked otherwise, so that drawing never
// moves the user's counter.
PhoneSettings drawingSettings(PhoneSettings settings, const LivePreviewOptions& asked) {
  if (!asked.writable) settings.readOnly = true;
  settings.seed = settings.seed.value_or(kDefaultSeed);
  return settings;
}

HostOptions previewsOf(HostOptions host, const LivePreviewOptions& asked) {
  host.extensionDirectory = asked.previewBundle;
  return host;
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "widgethost-preview-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw HostError("cannot make a temporary folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

PreviewSite::PreviewSite(const HostOptions& host, const PhoneSettings& settings,
                         const LivePreviewOptions& asked)
    : host_(host),
      initial_(drawingSettings(settings, asked)),
      widgets_(host),
      previews_(previewsOf(host, asked)) {
  fs::create_directories(scratch_.path() / "pictures");
}

std::optional<fs::path> PreviewSite::watchedGroups() const {
  return host_.groupsDirectory ? host_.groupsDirectory
                               : foundation::groupsDirectory::fromEnvironment();
}

std::vector<fs::path> PreviewSite::watchedBundles() const {
  return {widgets_.host().extensionDirectory, previews_.host().extensionDirectory};
}

// A writable suite changes with every frame, as the extension moves its counter; that change
// alone is the preview's own and redraws nothing, or each frame would ask for the next. A
// rebuilt bundle has a new executable to start. A suite read-only with no writer at work is
// read as a file that never changes, so a connection kept from before a write would miss it:
// after either change the next frame starts the extension afresh.
bool PreviewSite::advance(Changes changes) {
  if (!changes.extension && !initial_.readOnly && SuiteFiles::of(watchedGroups()) == ownWrites_)
    return false;
  ++generation_;
  if (changes.extension || changes.suite) {
    widgets_.restart();
    previews_.restart();
  }
  return true;
}

Reply PreviewSite::answer(const Request& request) {
  try {
    const std::string_view path = request.path;
    if (path.starts_with("/api/") && path != "/api/controls") return drawing(request);
    if (request.method != Method::get)
      return Reply{405, "text/plain", "only drawings are asked for with POST\n"};
    if (path == "/api/controls") return json(controlsJSON(initial_));
    if (path.starts_with("/picture/")) {
      if (auto png = pictures_.find(path)) return Reply{200, "image/png", *png, true};
      return Reply{404, "text/plain", "no such picture (a newer frame replaced it)\n"};
    }
    if (auto file = pageFileAt(path))
      return Reply{200, std::string(contentType(file->name)), std::string(file->content)};
    return Reply{404, "text/plain", "not found\n"};
  } catch (const UsageError& error) {
    return json(errorJSON(error.what()), 400);
  } catch (const std::exception& error) {
    return json(errorJSON(error.what()), 500);
  }
}

Reply PreviewSite::drawing(const Request& request) {
  const std::string_view path = request.path;
  if (path != "/api/frame" && path != "/api/timeline" && path != "/api/variants")
    return Reply{404, "text/plain", "not found\n"};
  if (request.method != Method::post)
    return Reply{405, "text/plain", "drawings are asked for with POST\n"};
  Reply reply = path == "/api/frame"      ? frame(request.query)
                : path == "/api/timeline" ? timeline(request.query)
                                          : variants(request.query);
  noteOwnWrites();
  widgets_.trim();
  previews_.trim();
  return reply;
}

Reply PreviewSite::frame(const Query& query) {
  const PhoneSettings settings = settingsFrom(query, initial_);
  const std::uint64_t drawnAt = generation_;
  PreviewFrame drawn = drawFrame(widgets_, previews_, settings, scratch_.path() / "pictures");
  return json(frameJSON(drawn, settings, drawnAt, pictures_));
}

Reply PreviewSite::timeline(const Query& query) {
  const PhoneSettings settings = settingsFrom(settingsOnly(query), initial_);
  TimelineAsk ask{required(query, "kind"), familyIn(query),
                  initial_.now.value_or(foundation::Date()), hoursIn(query)};
  if (auto start = query.find("start"); start != query.end()) {
    auto date = foundation::Date::fromISO8601(start->second);
    if (!date) throw UsageError("start: no ISO-8601 instant");
    ask.start = *date;
  }
  PreviewTimeline drawn = drawTimeline(widgets_, settings, ask, scratch_.path() / "pictures");
  return json(timelineJSON(drawn, pictures_));
}

Reply PreviewSite::variants(const Query& query) {
  const PhoneSettings settings = settingsFrom(settingsOnly(query), initial_);
  const VariantAsk ask{sourceIn(query), required(query, "kind"), familyIn(query),
                       required(query, "vary"), localesIn(query)};
  PreviewExtensions& extensions = ask.source == WidgetSource::previews ? previews_ : widgets_;
  PreviewVariants drawn = drawVariants(extensions, settings, ask, scratch_.path() / "pictures");
  return json(variantsJSON(drawn, pictures_));
}

// The suites as the extension's own writes left them, with nothing else written since as far
// as the preview can tell: a write by another process while it draws is taken for its own.
void PreviewSite::noteOwnWrites() {
  if (!initial_.readOnly) ownWrites_ = SuiteFiles::of(watchedGroups());
}

}  // namespace host::preview

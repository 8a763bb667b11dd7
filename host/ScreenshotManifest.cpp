/*
 * Writes the manifest of a screenshot set as JSON and reads it back, raising a HostError for what
 * it cannot read. Picture settings go through forEachSetting in both directions, so their names
 * agree by themselves. The run's members are spelled out twice, in writeRun and in
 * manifestFromJSON, and have to be changed together. On reading, the type of the target picks the
 * readValue overload, which converts the text or reports the member by name.
 */
#include "host/ScreenshotManifest.h"

#include <simdjson.h>

#include <limits>

#include "host/Commands.h"
#include "host/HostError.h"
#include "host/PhoneSettings.h"

namespace host {
namespace {

using simdjson::dom::element;

[[noreturn]] void malformed(std::string_view what) {
  throw HostError("the screenshot manifest is malformed: " + std::string(what));
}

// The view points into the parser's document, so it has to be copied before the parser goes.
// simdjson's get returns an error code, which is true on failure.
std::string_view textOf(element value, std::string_view name) {
  std::string_view text;
  if (value.get_string().get(text)) malformed(std::string(name) + " is no text");
  return text;
}

// Refuses -1 and 1.5 alike, as neither converts to an unsigned whole number.
std::uint64_t seedOf(element value) {
  std::uint64_t seed = 0;
  if (value.get_uint64().get(seed)) malformed("seed is no whole number from 0 on");
  return seed;
}

foundation::Date dateOf(element value, std::string_view name) {
  auto date = foundation::Date::fromISO8601(textOf(value, name));
  if (!date) malformed(std::string(name) + " is no ISO-8601 instant");
  return *date;
}

// Serves any type whose parser returns an optional, so OS versions and locales come through here
// as well as enums.
template <class Enum>
Enum enumOf(element value, std::string_view name, std::optional<Enum> (*parse)(std::string_view)) {
  auto parsed = parse(textOf(value, name));
  if (!parsed) malformed(std::string(name) + " names nothing the host knows");
  return *parsed;
}

// Inverts name() by trying each request listed. A request missing from the list could be written
// but not read back.
std::optional<EntryRequest> requestOf(std::string_view text) {
  for (EntryRequest request :
       {EntryRequest::placeholder, EntryRequest::snapshot, EntryRequest::timeline})
    if (name(request) == text) return request;
  return std::nullopt;
}

void readValue(element value, std::string_view name, std::string& text) {
  text = textOf(value, name);
}
void readValue(element value, std::string_view name, widgetkit::WidgetFamily& family) {
  family = enumOf<widgetkit::WidgetFamily>(value, name, &familyNamed);
}
void readValue(element value, std::string_view name, EntryRequest& request) {
  request = enumOf<EntryRequest>(value, name, &requestOf);
}
void readValue(element value, std::string_view name, foundation::OperatingSystemVersion& os) {
  os = enumOf<foundation::OperatingSystemVersion>(value, name,
                                                  &foundation::OperatingSystemVersion::parse);
}
void readValue(element value, std::string_view name, RenderMode& mode) {
  mode = enumOf<RenderMode>(value, name, &names::parse<RenderMode>);
}
// Null stands for no seed. The member itself must still be there, or member() throws before this
// is reached.
void readValue(element value, std::string_view, std::optional<std::uint64_t>& seed) {
  seed = value.is_null() ? std::nullopt : std::optional(seedOf(value));
}
void readValue(element value, std::string_view name, std::optional<foundation::Date>& now) {
  now = value.is_null() ? std::nullopt : std::optional(dateOf(value, name));
}

void readValue(element value, std::string_view name, foundation::Locale& locale) {
  locale = enumOf<foundation::Locale>(value, name, &foundation::Locale::parse);
}
void readValue(element value, std::string_view name, ui::ColorScheme& appearance) {
  appearance = enumOf<ui::ColorScheme>(value, name, &names::parse<ui::ColorScheme>);
}
void readValue(element value, std::string_view name, ui::ContentSizeCategory& textSize) {
  textSize = enumOf<ui::ContentSizeCategory>(value, name, &names::parse<ui::ContentSizeCategory>);
}
// tintNamed's error speaks of the --tint option, so it is replaced by one that names the
// manifest's member.
void readValue(element value, std::string_view name, Color& tint) {
  try {
    tint = tintNamed(std::string(textOf(value, name)));
  } catch (const UsageError&) {
    malformed(std::string(name) + " is no color #RRGGBB");
  }
}
void readValue(element value, std::string_view name, std::optional<Color>& tint) {
  if (value.is_null()) return tint.reset();
  // emplace makes a color for the Color overload to fill. If that throws, the half-read settings
  // are dropped with it.
  readValue(value, name, tint.emplace());
}

// A member that is absent is an error, unlike one that holds null. The lookup also fails on a
// value that is no object, so callers need no test for that.
element member(element object, std::string_view name) {
  element value;
  if (object[name].get(value)) malformed("it has no \"" + std::string(name) + "\"");
  return value;
}

// Looks settings up by name, so their order in the text does not matter and further members such
// as "file" are ignored.
PictureSettings settingsOf(element object) {
  PictureSettings settings;
  forEachSetting(settings, [object](std::string_view name, auto& value) {
    readValue(member(object, name), name, value);
  });
  return settings;
}

// Seed, time and tint are plain values in a run, not optional as in a picture, so null is not
// written for them.
void writeRun(foundation::JSONWriter& json, const ScreenshotRun& run) {
  json.beginObject();
  json.key("devices");
  json.beginArray();
  for (const auto& device : run.devices) json.string(device);
  json.endArray();
  json.key("request");
  json.string(name(run.request));
  json.key("seed");
  json.number(std::int64_t(run.seed));
  json.key("now");
  json.string(run.now.iso8601());
  json.key("locale");
  json.string(run.locale.identifier());
  json.key("appearance");
  json.string(names::name(run.appearance));
  json.key("textSize");
  json.string(names::name(run.textSize));
  json.key("tint");
  json.string(tintText(run.tint));
  json.key("source");
  json.string(names::name(run.source));
  json.endObject();
}

}  // namespace

// The outer frame is put together by hand around separately written objects, which starts each
// picture on a line of its own. Without pictures the list holds only white space and is still
// valid JSON.
std::string manifestJSON(const ScreenshotManifest& manifest) {
  foundation::JSONWriter head;
  writeRun(head, manifest.run);
  std::string text = "{\n  \"format\": " + std::to_string(ScreenshotManifest::kFormat) +
                     ",\n  \"run\": " + head.text() + ",\n  \"pictures\": [";
  bool first = true;
  for (const auto& picture : manifest.pictures) {
    foundation::JSONWriter json;
    json.beginObject();
    json.key("file");
    json.string(picture.file);
    writeSettings(json, picture.settings);
    json.endObject();
    // The comma goes before each picture but the first, so none trails after the last.
    text += (first ? "\n    " : ",\n    ") + json.text();
    first = false;
  }
  return text + "\n  ]\n}\n";
}

ScreenshotManifest manifestFromJSON(const std::string& text) {
  // The elements refer to memory the parser owns, so it has to live until the last one is read.
  simdjson::dom::parser parser;
  element root;
  if (parser.parse(text).get(root)) malformed("it is no JSON");
  std::int64_t format = 0;
  // Checked before the rest, so that a manifest of another format gets this message and not a
  // complaint about some member. A format that is no whole number, such as a quoted one, ends here
  // too.
  if (member(root, "format").get_int64().get(format) || format != ScreenshotManifest::kFormat)
    throw HostError("the screenshot manifest is of another format than " +
                    std::to_string(ScreenshotManifest::kFormat) + "; record the set again");
  ScreenshotManifest manifest;
  element run = member(root, "run");
  simdjson::dom::array devices;
  if (member(run, "devices").get_array().get(devices)) malformed("devices is no list");
  for (element device : devices) manifest.run.devices.emplace_back(textOf(device, "a device"));
  readValue(member(run, "request"), "request", manifest.run.request);
  manifest.run.seed = seedOf(member(run, "seed"));
  manifest.run.now = dateOf(member(run, "now"), "now");
  readValue(member(run, "locale"), "locale", manifest.run.locale);
  readValue(member(run, "appearance"), "appearance", manifest.run.appearance);
  readValue(member(run, "textSize"), "textSize", manifest.run.textSize);
  // Binds to the plain Color overload, so a null tint is refused here though a picture may have
  // one.
  readValue(member(run, "tint"), "tint", manifest.run.tint);
  manifest.run.source =
      enumOf<WidgetSource>(member(run, "source"), "source", &names::parse<WidgetSource>);
  simdjson::dom::array pictures;
  if (member(root, "pictures").get_array().get(pictures)) malformed("pictures is no list");
  for (element picture : pictures)
    manifest.pictures.push_back(
        {std::string(textOf(member(picture, "file"), "file")), settingsOf(picture)});
  return manifest;
}

}  // namespace host

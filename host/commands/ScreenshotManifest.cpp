/*
 * Writes the screenshot manifest as JSON and reads it back strictly. Reading goes from
 * manifestFromJSON down through the run and the pictures to single values, and most values pass
 * through the same settings table the rest of the host uses. A missing member, a wrong type or an
 * unknown value ends in a HostError instead of a default. The writer and the reader share their
 * member names only by spelling, so a name changed in one must change in the other.
 */
#include "host/commands/ScreenshotManifest.h"

#include <simdjson.h>

#include <limits>

#include "host/settings/SettingsTable.h"
#include "host/support/HostError.h"
#include "terminal/Excerpt.h"

namespace host {
namespace {

using simdjson::dom::element;

// Never returns, so the readers below can use a value straight after their check.
[[noreturn]] void malformed(std::string_view what) {
  throw HostError("the screenshot manifest is malformed: " + std::string(what));
}

// The view points into memory the simdjson parser owns, so it must be copied to outlive the
// parser, as fileOf does.
std::string_view textOf(element value, std::string_view name) {
  std::string_view text;
  if (value.get_string().get(text)) malformed(std::string(name) + " is no text");
  return text;
}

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

template <class Enum>
Enum enumOf(element value, std::string_view name, std::optional<Enum> (*parse)(std::string_view)) {
  auto parsed = parse(textOf(value, name));
  if (!parsed) malformed(std::string(name) + " names nothing the host knows");
  return *parsed;
}

// The run's members, each read as the picture's setting of the same name is.
template <class Value>
Value runValue(element value, std::string_view name, Value PhoneSettings::*member) {
  // A scratch PhoneSettings: the table's reader fills in one setting and only that member is
  // returned. This gives a run's values the same parsing as a picture's.
  PhoneSettings settings;
  try {
    settingNamed(name)->read(settings, textOf(value, name));
  } catch (const SettingError& error) {
    malformed(std::string(name) + ": " + error.what());
  }
  return settings.*member;
}

// A setting as JSON carries it: a text, a whole number or null.
void readSetting(element value, const Setting& row, PhoneSettings& settings) {
  // Null means the setting is unset, which is not the same as an empty text.
  if (value.is_null()) return row.clear(settings);
  std::string text;
  std::uint64_t number = 0;
  // A number is turned back into text because the table's readers take text: 7 becomes "7". A
  // negative number, a fraction or a quoted "7" fails get_uint64 and is malformed.
  if (row.number && !value.get_uint64().get(number))
    text = std::to_string(number);
  else if (row.number)
    malformed(std::string(row.name) + " is no whole number from 0 on");
  else
    text = textOf(value, row.name);
  try {
    row.read(settings, text);
  } catch (const SettingError& error) {
    malformed(std::string(row.name) + ": " + error.what());
  }
}

// The lookup also fails when the value is no object, so that case gets the same message as a
// missing member.
element member(element object, std::string_view name) {
  element value;
  if (object[name].get(value)) malformed("it has no \"" + std::string(name) + "\"");
  return value;
}

// Every file the set reads, writes, deletes or links to is one its manifest names: only a plain
// name, inside the folder, is taken.
std::string fileOf(element picture) {
  const std::string_view file = textOf(member(picture, "file"), "file");
  if (!isPlainFileName(file) || !file.ends_with(".png"))
    malformed("a picture's file " + terminal::quoted(file) + " is no file name in the folder");
  return std::string(file);
}

PhoneSettings settingsOf(element object) {
  PhoneSettings settings;
  // Each reported setting must be present, if only as null; a setting that is not reported keeps
  // its PhoneSettings default.
  for (const Setting& row : settingsTable())
    if (row.reported) readSetting(member(object, row.name), row, settings);
  return settings;
}

// Callers spell out Value because a lambda cannot be used to deduce it; once it is fixed, a lambda
// without captures converts to the function pointer.
template <class Value>
void writeList(foundation::JSONWriter& json, std::string_view name,
               const std::vector<Value>& values, std::string (*text)(const Value&)) {
  json.key(name);
  json.beginArray();
  for (const auto& value : values) json.string(text(value));
  json.endArray();
}

// runOf reads these members back by name and requires them all, so a member added here alone would
// be written but not read.
void writeRun(foundation::JSONWriter& json, const ScreenshotRun& run) {
  json.beginObject();
  json.key("request");
  json.string(name(run.request));
  json.key("seed");
  json.number(std::int64_t(run.seed));
  json.key("now");
  json.string(run.now.iso8601());
  json.key("tint");
  json.string(tintText(run.tint));
  json.key("source");
  json.string(names::name(run.source));
  writeList<std::string>(json, "devices", run.devices,
                         [](const std::string& device) { return device; });
  writeList<foundation::Locale>(json, "locales", run.locales, [](const foundation::Locale& locale) {
    return locale.identifier();
  });
  writeList<ui::ColorScheme>(
      json, "appearances", run.appearances,
      [](const ui::ColorScheme& appearance) { return std::string(names::name(appearance)); });
  writeList<ui::ContentSizeCategory>(
      json, "textSizes", run.textSizes,
      [](const ui::ContentSizeCategory& textSize) { return std::string(names::name(textSize)); });
  json.endObject();
}

// A list of the run, each value read as the picture's setting `setting` is.
template <class Value>
std::vector<Value> runList(element run, std::string_view name, std::string_view setting,
                           Value PhoneSettings::*field) {
  // The name is the list's key and the setting is the table row that reads its values, such as
  // "devices" and "device". An empty list is refused, since a run with no value on an axis would
  // describe no pictures.
  simdjson::dom::array values;
  if (member(run, name).get_array().get(values)) malformed(std::string(name) + " is no list");
  std::vector<Value> list;
  for (element value : values) list.push_back(runValue(value, setting, field));
  if (list.empty()) malformed(std::string(name) + " is empty");
  return list;
}

ScreenshotRun runOf(element run) {
  ScreenshotRun read;
  read.request = runValue(member(run, "request"), "request", &PhoneSettings::request);
  read.seed = seedOf(member(run, "seed"));
  read.now = dateOf(member(run, "now"), "now");
  read.tint = runValue(member(run, "tint"), "tint", &PhoneSettings::tint);
  read.source = enumOf<WidgetSource>(member(run, "source"), "source", &names::parse<WidgetSource>);
  // The device setting holds a whole profile, while the run keeps only names, so each name is read
  // into a profile and its name taken from there.
  for (const DeviceProfile& device : runList(run, "devices", "device", &PhoneSettings::device))
    read.devices.push_back(device.name);
  read.locales = runList(run, "locales", "locale", &PhoneSettings::locale);
  read.appearances = runList(run, "appearances", "appearance", &PhoneSettings::appearance);
  read.textSizes = runList(run, "textSizes", "textSize", &PhoneSettings::textSize);
  return read;
}

}  // namespace

std::vector<std::string_view> varyingSettings(const ScreenshotRun& run) {
  const std::pair<std::string_view, std::size_t> counts[] = {{"device", run.devices.size()},
                                                             {"locale", run.locales.size()},
                                                             {"appearance", run.appearances.size()},
                                                             {"textSize", run.textSizes.size()}};
  std::vector<std::string_view> varying;
  // The outer loop runs over the table, so the result is in table order, not in the order of
  // counts. Two devices, one locale, two appearances and one text size give device and appearance.
  for (const Setting& row : settingsTable())
    for (const auto& [setting, count] : counts)
      if (row.name == setting && count > 1) varying.push_back(row.name);
  return varying;
}

std::string settingsKey(const PhoneSettings& settings) {
  std::string key;
  // One line for each reported setting, in table order. An unset one gives "\x01", so it differs
  // from an empty text, which gives an empty line.
  for (const Setting& row : settingsTable())
    if (row.reported) key += row.text(settings).value_or("\x01") + "\n";
  return key;
}

std::string manifestJSON(const ScreenshotManifest& manifest) {
  foundation::JSONWriter head;
  writeRun(head, manifest.run);
  // The outer object is put together by hand so that each picture stands on a line of its own;
  // JSONWriter makes the run and the pictures. With no pictures the brackets close around a line
  // break, which is still valid JSON.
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
    text += (first ? "\n    " : ",\n    ") + json.text();
    first = false;
  }
  return text + "\n  ]\n}\n";
}

ScreenshotManifest manifestFromJSON(const std::string& text) {
  // The elements read below point into this parser, so it has to live until the manifest is
  // filled.
  simdjson::dom::parser parser;
  element root;
  if (parser.parse(text).get(root)) malformed("it is no JSON");
  std::int64_t format = 0;
  // Checked before the run is read, so a set in another format is told to be recorded again
  // instead of failing on some member that differs.
  if (member(root, "format").get_int64().get(format) || format != ScreenshotManifest::kFormat)
    throw HostError("the screenshot manifest is of another format than " +
                    std::to_string(ScreenshotManifest::kFormat) + "; record the set again");
  ScreenshotManifest manifest;
  manifest.run = runOf(member(root, "run"));
  simdjson::dom::array pictures;
  if (member(root, "pictures").get_array().get(pictures)) malformed("pictures is no list");
  for (element picture : pictures)
    manifest.pictures.push_back({fileOf(picture), settingsOf(picture)});
  return manifest;
}

}  // namespace host

/*
 * Writes a picture's settings as members of a JSON object and condenses some of them into a file
 * name. writeSettings walks forEachSetting, and the type of each value picks its writeValue
 * overload, so a setting of a new type needs one here. Pictures that differ just in request, seed,
 * time, locale, text size or tint get the same file name.
 */
#include "host/PictureSettings.h"

#include "host/PhoneSettings.h"

namespace host {
namespace {

void writeValue(foundation::JSONWriter& json, const std::string& text) {
  json.string(text);
}
void writeValue(foundation::JSONWriter& json, widgetkit::WidgetFamily family) {
  json.string(widgetkit::name(family));
}
void writeValue(foundation::JSONWriter& json, EntryRequest request) {
  json.string(name(request));
}
void writeValue(foundation::JSONWriter& json, foundation::OperatingSystemVersion os) {
  json.string(os.text());
}
void writeValue(foundation::JSONWriter& json, RenderMode mode) {
  json.string(names::name(mode));
}
// No seed is written as null, not left out, because the manifest reader demands that each member
// be present.
void writeValue(foundation::JSONWriter& json, const std::optional<std::uint64_t>& seed) {
  if (seed)
    json.number(std::int64_t(*seed));
  else
    json.null();
}
void writeValue(foundation::JSONWriter& json, const std::optional<foundation::Date>& now) {
  if (now)
    json.string(now->iso8601());
  else
    json.null();
}

void writeValue(foundation::JSONWriter& json, const foundation::Locale& locale) {
  json.string(locale.identifier());
}
void writeValue(foundation::JSONWriter& json, ui::ColorScheme appearance) {
  json.string(names::name(appearance));
}
void writeValue(foundation::JSONWriter& json, ui::ContentSizeCategory textSize) {
  json.string(names::name(textSize));
}
void writeValue(foundation::JSONWriter& json, const std::optional<Color>& tint) {
  if (tint)
    json.string(tintText(*tint));
  else
    json.null();
}

}  // namespace

// Letters, digits, '.', '-' and '_' as they are, anything else (a '/' of a kind the extension
// made up) as '_', so that a name never leaves the folder it is written into.
std::string fileNamePart(std::string_view text) {
  std::string part;
  // Works byte by byte, so a two-byte UTF-8 letter becomes two underscores.
  for (char c : text) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '.' || c == '-' || c == '_';
    part += plain ? c : '_';
  }
  // Empty text becomes "_" and ".." becomes "_..". The empty test has to come first, as front()
  // needs a character.
  if (part.empty() || part.front() == '.') part.insert(part.begin(), '_');
  return part;
}

std::string pictureFileName(const PictureSettings& settings) {
  return fileNamePart(settings.kind) + "-" + std::string(widgetkit::name(settings.family)) + "-" +
         settings.os.text() + "-" + std::string(names::name(settings.mode)) +
         (settings.appearance == ui::ColorScheme::dark ? "-dark-" : "-") +
         fileNamePart(settings.device) + ".png";
}

// Needs an object already open in json and leaves it open, so a caller can add members of its own,
// as manifestJSON does with "file".
void writeSettings(foundation::JSONWriter& json, const PictureSettings& settings) {
  forEachSetting(settings, [&json](std::string_view name, const auto& value) {
    json.key(name);
    writeValue(json, value);
  });
}

}  // namespace host

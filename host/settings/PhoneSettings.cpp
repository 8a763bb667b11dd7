/*
 * Builds picture file names from settings and derives the layout direction from the locale. Kinds
 * and device names pass through fileNamePart before they join a name.
 */
#include "host/settings/PhoneSettings.h"

#include <algorithm>

#include "host/settings/SettingsTable.h"

namespace host {

ui::LayoutDirection PhoneSettings::layoutDirection() const {
  return ui::layoutDirection(locale);
}

std::string fileNamePart(std::string_view text) {
  std::string part;
  for (char c : text) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '.' || c == '-' || c == '_';
    // Works byte by byte, so a UTF-8 letter of two bytes becomes two underscores.
    part += plain ? c : '_';
  }
  // Empty text becomes "_" and ".." becomes "_..", so no result is empty or starts with a dot.
  if (part.empty() || part.front() == '.') part.insert(part.begin(), '_');
  return part;
}

bool isPlainFileName(std::string_view name) {
  // Works because fileNamePart leaves its own output unchanged.
  return fileNamePart(name) == name;
}

std::string pictureFileName(const PhoneSettings& settings) {
  return fileNamePart(settings.kind) + "-" + std::string(widgetkit::name(settings.family)) + "-" +
         settings.os.text() + "-" + std::string(names::name(settings.mode)) +
         (settings.appearance == ui::ColorScheme::dark ? "-dark-" : "-") +
         fileNamePart(settings.device.name) + ".png";
}

std::string pictureFileName(const PhoneSettings& settings,
                            std::span<const std::string_view> varying) {
  std::string name = fileNamePart(settings.kind) + "-" +
                     std::string(widgetkit::name(settings.family)) + "-" + settings.os.text() +
                     "-" + std::string(names::name(settings.mode));
  // Walks the table rather than `varying`, so the caller's order and duplicates change nothing. A
  // setting without a value adds "-_".
  for (const Setting& row : settingsTable())
    if (std::ranges::find(varying, row.name) != varying.end())
      name += "-" + fileNamePart(row.text(settings).value_or(""));
  return name + ".png";
}

}  // namespace host

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/settings/Color.h"
#include "host/settings/DeviceProfile.h"
#include "host/settings/EntryRequest.h"
#include "host/settings/RenderMode.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/ui/ColorScheme.h"
#include "platform/ui/ContentSizeCategory.h"
#include "platform/ui/LayoutDirection.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace host {

// Where a widget is shown: which widget and entry, the phone it is on and how that phone is set.
// One value describes one picture whole; every command, the screenshot manifest, the live page
// and the drawing take it as it is. SettingsTable.h names, reads and writes each member.
struct PhoneSettings {
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  EntryRequest request = EntryRequest::timeline;
  foundation::OperatingSystemVersion os{18, 0, 0};
  RenderMode mode = RenderMode::fullColor;
  DeviceProfile device = defaultDeviceProfile();
  std::optional<std::uint64_t> seed;    // none: the system's random source
  std::optional<foundation::Date> now;  // none: the real clock
  foundation::Locale locale = foundation::Locale::english();
  ui::ColorScheme appearance = ui::ColorScheme::light;
  ui::ContentSizeCategory textSize = ui::ContentSizeCategory::large;
  Color tint = kWhite;    // the accent color of the tinted home screen; only accented mode has one
  bool readOnly = false;  // the extension sees the suite as it is and keeps nothing it writes

  // Which way the locale lays the widget out.
  ui::LayoutDirection layoutDirection() const;

  friend bool operator==(const PhoneSettings&, const PhoneSettings&) = default;
};

// Letters, digits, '.', '-' and '_' as they are, anything else (a '/' of a kind the extension
// made up) as '_', so that a name never leaves the folder it is written into.
std::string fileNamePart(std::string_view text);
// Whether `name` is a file's name as fileNamePart makes it: one that stays in its folder and
// shows in a listing.
bool isPlainFileName(std::string_view name);

// "EmotionResolverWidget-systemSmall-18.0-accented-393x852.png": the settings that tell one
// picture of a gallery from another, each safe in a file name; a dark picture's name says
// "dark" after the mode ("...-accented-dark-393x852.png"), the light one's says nothing.
std::string pictureFileName(const PhoneSettings& settings);
// "EmotionResolverWidget-systemSmall-18.0-accented.png": a picture of a set named by its widget,
// family, OS and mode, then the value of each setting of `varying` (names of the settings
// table) in the table's order: "...-accented-393x852-dark.png" in a set of several devices
// and both appearances.
std::string pictureFileName(const PhoneSettings& settings,
                            std::span<const std::string_view> varying);

}  // namespace host

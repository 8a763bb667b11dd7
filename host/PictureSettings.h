#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/ExtensionClient.h"
#include "host/render/RenderRequest.h"
#include "host/settings/Color.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/JSONWriter.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/ui/ColorScheme.h"
#include "platform/ui/ContentSizeCategory.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace host {

// Everything one drawn picture of a widget was made with, as the drawing commands report it
// and a screenshot manifest records it.
struct PictureSettings {
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  EntryRequest request = EntryRequest::timeline;
  foundation::OperatingSystemVersion os{18, 0, 0};
  RenderMode mode = RenderMode::fullColor;
  std::string device;
  std::optional<std::uint64_t> seed;    // none: the system's random source
  std::optional<foundation::Date> now;  // none: the real clock
  foundation::Locale locale = foundation::Locale::english();
  ui::ColorScheme appearance = ui::ColorScheme::light;
  ui::ContentSizeCategory textSize = ui::ContentSizeCategory::large;
  std::optional<Color> tint;  // the accent color of an accented picture

  friend bool operator==(const PictureSettings&, const PictureSettings&) = default;
};

// Hands `visit` each setting with its name, in one order: writing, reading and naming a
// picture's settings all go through here, so a new setting is one line.
template <class Settings, class Visit>
void forEachSetting(Settings& settings, Visit&& visit) {
  visit("kind", settings.kind);
  visit("family", settings.family);
  visit("request", settings.request);
  visit("os", settings.os);
  visit("mode", settings.mode);
  visit("device", settings.device);
  visit("seed", settings.seed);
  visit("now", settings.now);
  visit("locale", settings.locale);
  visit("appearance", settings.appearance);
  visit("textSize", settings.textSize);
  visit("tint", settings.tint);
}

// Letters, digits, '.', '-' and '_' as they are, anything else (a '/' of a kind the extension
// made up) as '_', so that a name never leaves the folder it is written into.
std::string fileNamePart(std::string_view text);

// "EmotionResolverWidget-systemSmall-18.0-accented-393x852.png": the settings that tell one
// picture of a set from another, each safe in a file name; a dark picture's name says "dark"
// after the mode ("...-accented-dark-393x852.png"), the light one's says nothing.
std::string pictureFileName(const PictureSettings& settings);

// Each setting as a member of the object `json` is writing.
void writeSettings(foundation::JSONWriter& json, const PictureSettings& settings);

}  // namespace host

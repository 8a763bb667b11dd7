#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "host/render/RenderRequest.h"
#include "host/settings/Color.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/names/NameTable.h"
#include "platform/ui/ColorScheme.h"
#include "platform/ui/ContentSizeCategory.h"

namespace host::preview {

// The settings the page's controls send as query parameters, under these names.
enum class Setting { device, os, mode, tint, appearance, locale, textSize };

inline constexpr names::NameEntry<Setting> kSettingNames[] = {
    {Setting::device, "device"},
    {Setting::os, "os"},
    {Setting::mode, "mode"},
    {Setting::tint, "tint"},
    {Setting::appearance, "appearance"},
    {Setting::locale, "locale"},
    {Setting::textSize, "textSize"},
};
static_assert(names::coversInOrder(kSettingNames, Setting::textSize));
constexpr std::span<const names::NameEntry<Setting>> nameTable(Setting) {
  return kSettingNames;
}

// Whether this host can draw with the setting. The page shows the others as controls to come;
// a request that sets one is refused rather than drawn as if it had no effect.
bool isAvailable(Setting setting);

// The OS versions the page offers: the ones the gallery draws.
const std::vector<foundation::OperatingSystemVersion>& offeredOSVersions();

struct PreviewSettings {
  std::string device;  // empty: the default profile
  foundation::OperatingSystemVersion os{18, 0, 0};
  RenderMode mode = RenderMode::fullColor;
  Color tint = kWhite;
  foundation::Locale locale = foundation::Locale::english();
  ui::ColorScheme appearance = ui::ColorScheme::light;
  ui::ContentSizeCategory textSize = ui::ContentSizeCategory::large;
};

// The settings a request's query names, read as the command line reads them; every other one
// keeps its value in `defaults`. An unknown or unavailable setting, or a value it cannot take,
// is a UsageError naming it.
PreviewSettings settingsFrom(const std::map<std::string, std::string>& query,
                             const PreviewSettings& defaults = {});

}  // namespace host::preview

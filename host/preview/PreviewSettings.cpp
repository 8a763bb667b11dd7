#include "host/preview/PreviewSettings.h"

#include "host/commands/PhoneSettings.h"
#include "host/settings/SettingsTable.h"
#include "host/support/HostError.h"

namespace host::preview {

bool isAvailable(Setting setting) {
  switch (setting) {
    case Setting::device:
    case Setting::os:
    case Setting::mode:
    case Setting::tint:
    case Setting::appearance:
    case Setting::locale:
    case Setting::textSize:
      return true;
  }
  return false;
}

const std::vector<foundation::OperatingSystemVersion>& offeredOSVersions() {
  static const std::vector<foundation::OperatingSystemVersion> versions = {
      {16, 0, 0}, {17, 0, 0}, {18, 0, 0}};
  return versions;
}

PreviewSettings settingsFrom(const std::map<std::string, std::string>& query,
                             const PreviewSettings& defaults) {
  PreviewSettings settings = defaults;
  // The phone's settings go through the command line's own reading, all three at once.
  std::string locale = defaults.locale.identifier();
  std::string appearance(names::name(defaults.appearance));
  std::string textSize(names::name(defaults.textSize));
  for (const auto& [key, value] : query) {
    auto setting = names::parse<Setting>(key);
    if (!setting) throw UsageError("no setting \"" + key + "\"");
    if (!isAvailable(*setting)) throw UsageError("this host cannot draw with " + key + " yet");
    switch (*setting) {
      case Setting::device:
        if (!deviceProfile(value)) throw UsageError("no device \"" + value + "\"");
        settings.device = value;
        break;
      case Setting::os: {
        auto os = foundation::OperatingSystemVersion::parse(value);
        if (!os || *os < offeredOSVersions().front())
          throw UsageError("os: a version X.Y from 16.0 on");
        settings.os = *os;
        break;
      }
      case Setting::mode: {
        auto mode = names::parse<RenderMode>(value);
        if (!mode) throw UsageError("mode: fullColor or accented");
        settings.mode = *mode;
        break;
      }
      case Setting::tint:
        try {
          settings.tint = tintNamed(value);
        } catch (const SettingError& error) {
          throw UsageError(std::string("--tint: ") + error.what());
        }
        break;
      case Setting::appearance:
        appearance = value;
        break;
      case Setting::locale:
        locale = value;
        break;
      case Setting::textSize:
        textSize = value;
        break;
    }
  }
  GlobalOptions phone;
  applyPhoneSettings(phone, locale, appearance, textSize);
  settings.locale = phone.locale;
  settings.appearance = phone.appearance;
  settings.textSize = phone.textSize;
  if (settings.mode == RenderMode::accented &&
      settings.os < foundation::OperatingSystemVersion{18, 0, 0})
    throw UsageError("mode accented: the accented home screen exists from OS 18.0 on");
  return settings;
}

}  // namespace host::preview

/*
 * Lays a request's query over a copy of the defaults, one settings-table row per key, and turns a
 * SettingError into a UsageError.
 */
#include "host/preview/PreviewSettings.h"

#include "host/settings/SettingsTable.h"
#include "host/support/HostError.h"

namespace host::preview {

PhoneSettings settingsFrom(const std::map<std::string, std::string>& query,
                           const PhoneSettings& defaults) {
  PhoneSettings settings = defaults;
  for (const auto& [key, value] : query) {
    const Setting* row = settingNamed(key);
    if (!row || !row->onPage) throw UsageError("no setting \"" + key + "\"");
    try {
      row->read(settings, value);
    } catch (const SettingError& error) {
      throw UsageError(key + ": " + error.what());
    }
  }
  // Checked after the loop, since a combination can be judged only once each key has been read.
  try {
    requireShownAsAsked(settings);
  } catch (const SettingError& error) {
    throw UsageError(std::string("mode accented: ") + error.what());
  }
  return settings;
}

}  // namespace host::preview

/*
 * Rethrows the settings check's SettingError as a UsageError whose message starts with the option
 * to change.
 */
#include "host/commands/SettingOptions.h"

#include "host/settings/SettingsTable.h"
#include "host/support/HostError.h"

namespace host {

void requireAccentedMode(const PhoneSettings& settings) {
  try {
    requireShownAsAsked(settings);
  } catch (const SettingError& error) {
    throw UsageError(std::string("--mode accented: ") + error.what());
  }
}

}  // namespace host

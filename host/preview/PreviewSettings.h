#pragma once

#include <map>
#include <string>

#include "host/settings/PhoneSettings.h"

namespace host::preview {

// The settings a request's query names, each under its name in the settings table and read as
// the table reads it; every other one keeps its value in `defaults`. A setting the page has no
// control for, a value it cannot take, or settings the phone cannot show together (accented
// mode before OS 18) are a UsageError naming the setting.
PhoneSettings settingsFrom(const std::map<std::string, std::string>& query,
                           const PhoneSettings& defaults = {});

}  // namespace host::preview

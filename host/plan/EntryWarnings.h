#pragma once

#include <span>
#include <string>
#include <vector>

#include "host/extension/ExtensionClient.h"
#include "host/settings/PhoneSettings.h"

namespace host {

// What the phone would show otherwise than the entries' views say, one text each, naming the
// entry by its date.
std::vector<std::string> warningsFor(std::span<const Entry> entries,
                                     foundation::OperatingSystemVersion os);
// Each as a "warning:" line on standard error.
void printWarnings(const std::vector<std::string>& warnings);
// The warnings of the entry a picture of a set is drawn from, printed on standard error with
// the widget, family and OS of `settings`, and returned as warningsFor gives them.
std::vector<std::string> entryWarnings(const Entry& entry, const PhoneSettings& settings);

}  // namespace host

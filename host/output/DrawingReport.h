#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/settings/PhoneSettings.h"
#include "platform/foundation/JSONWriter.h"

namespace host {

// The version of the one JSON object each drawing command prints with --json; it goes up when
// a member changes its meaning or goes away.
inline constexpr int kDrawingReportFormat = 1;

// Opens the command's object with its "format" and "command" members; the caller adds the rest
// and closes it.
void beginDrawingReport(foundation::JSONWriter& json, std::string_view command);
void writeTextArray(foundation::JSONWriter& json, const std::vector<std::string>& texts);
// The members a listed picture ends with: what its drawing warned of and what it was drawn with.
void writeWarningsAndSettings(foundation::JSONWriter& json,
                              const std::vector<std::string>& warnings,
                              const PhoneSettings& settings);
// The finished object as one line on standard output.
void printReport(const foundation::JSONWriter& json);

}  // namespace host

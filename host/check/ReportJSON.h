#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/check/CheckReport.h"
#include "host/check/Findings.h"

namespace host::check {

// The version of the check's JSON report; it goes up when a member changes its meaning or goes
// away.
inline constexpr int kCheckReportFormat = 1;

// The report as one JSON document: what was checked, and each finding with its worst sighting
// and every sighting. `pictures` holds, finding by finding, the file of its worst picture in the
// page's folder, where one was written. `failOn` is the severity the exit status fails at.
std::string reportJSON(const CheckReport& report, const std::vector<Finding>& findings,
                       Severity failOn, const std::vector<std::optional<std::string>>& pictures);

// A report read back from reportJSON's document; a HostError naming what is wrong with one
// that is not such a document.
CheckReport reportFromJSON(std::string_view json);

}  // namespace host::check

#pragma once

#include <string>
#include <vector>

#include "host/check/CheckReport.h"
#include "host/check/Findings.h"

namespace host::check {

// What the check prints for people: a line of what it drew, a short table of the findings (one
// row each: severity, rule, widget, family, how many pictures, where, the worst), and a last
// line saying whether any finding reaches `failOn`. One line each, without line feeds.
std::vector<std::string> findingsTable(const CheckReport& report,
                                       const std::vector<Finding>& findings, Severity failOn);

}  // namespace host::check

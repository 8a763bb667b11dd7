#pragma once

#include <string>
#include <vector>

#include "host/check/CheckReport.h"
#include "host/check/Findings.h"

namespace host::check {

// The report for CI as JUnit XML: one test case per widget, family and rule, failed where a
// finding of it reaches `failOn`, with where it holds and its worst sighting.
std::string checkJUnit(const CheckReport& report, const std::vector<Finding>& findings,
                       Severity failOn);

}  // namespace host::check

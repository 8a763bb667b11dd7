#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/check/CheckReport.h"
#include "host/check/Findings.h"

namespace host::check {

// The page of the findings, as an HTML document that reads in a light and a dark browser
// alike: each finding with its rule, widget, family and range, and its worst picture where
// `pictures` names one (a file beside the page), with where that picture was drawn.
std::string checkPageHTML(const CheckReport& report, const std::vector<Finding>& findings,
                          const std::vector<std::optional<std::string>>& pictures, Severity failOn);

}  // namespace host::check

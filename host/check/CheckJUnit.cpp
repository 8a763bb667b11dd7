/*
 * Crosses each covered widget with each rule to make one test case per pair, so pairs without a
 * finding show up as passed. A finding for a widget outside the report's coverage gets no case.
 */
#include "host/check/CheckJUnit.h"

#include <algorithm>

#include "host/check/RuleTable.h"
#include "host/output/JUnitReport.h"

namespace host::check {

std::string checkJUnit(const CheckReport& report, const std::vector<Finding>& findings,
                       Severity failOn) {
  std::vector<WidgetCoverage> widgets = report.coverage;
  // Sorts a copy by kind, then family, so the order of the cases does not hang on that of the
  // coverage.
  std::ranges::sort(widgets, {},
                    [](const WidgetCoverage& c) { return std::tie(c.kind, c.family); });
  JUnitSuite suite{"widgethost check", {}};
  for (const WidgetCoverage& widget : widgets)
    for (const Rule* rule : allRules()) {
      JUnitCase junitCase{std::string(rule->id),
                          widget.kind + "." + std::string(widgetkit::name(widget.family)),
                          std::nullopt, ""};
      // Rules are compared by address, and the first match is the one reported.
      const auto found = std::ranges::find_if(findings, [&](const Finding& finding) {
        return finding.rule == rule && finding.kind == widget.kind &&
               finding.family == widget.family;
      });
      // A finding below failOn leaves its case passed, with no mention of it.
      if (found != findings.end() && rule->severity >= failOn) {
        junitCase.failure = std::string(rule->title) + ": " + found->where;
        junitCase.details =
            std::to_string(found->sightings.size()) +
            " pictures or answers; the worst: " + found->worstSighting().observation.detail;
      }
      suite.cases.push_back(std::move(junitCase));
    }
  return junitXML({suite});
}

}  // namespace host::check

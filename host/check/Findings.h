#pragma once

#include <string>
#include <vector>

#include "host/check/CheckMatrix.h"
#include "host/check/Coverage.h"
#include "host/check/Sighting.h"

namespace host::check {

// What the check found of one rule in one widget and family: every sighting, the range of
// settings they span, and the worst of them.
struct Finding {
  const Rule* rule = nullptr;
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  std::vector<Sighting> sightings;  // in the matrix's order
  std::size_t worst = 0;            // the greatest badness, the first of equals
  std::string where;                // "from accessibility2, in de and ar"

  const Sighting& worstSighting() const { return sightings.at(worst); }
};

// The sightings grouped by widget, family and rule, each group's range read against what was
// checked; errors first, then by the rules' order, the kind and the family. The same sightings
// in any order give the same findings.
std::vector<Finding> groupFindings(std::vector<Sighting> sightings, const CheckMatrix& matrix,
                                   const std::vector<WidgetCoverage>& coverage);

// Whether any finding is at least as severe as `level`.
bool anyReaches(const std::vector<Finding>& findings, Severity level);

// A picture's home screen as reports write it: "full color", "accented, tint #FFFFFF".
std::string homeScreenName(RenderMode mode, Color tint);

// Where one sighting was made, on one line: "timeline entry 1, OS 18.0, accented, tint #FFFFFF,
// light, large, en, 393x852, with built-in Thai".
std::string sightingPlace(const Sighting& sighting);

}  // namespace host::check

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/settings/EntryRequest.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace host::check {

// What the check drew of one widget in one family, to say where in it a finding holds.
struct WidgetCoverage {
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  std::vector<EntryRequest> requests;  // in the order of their names
  std::size_t entries = 0;             // the most entries one answer had
  std::vector<std::string> texts;      // the check's texts it was drawn with, in the check's order

  friend bool operator==(const WidgetCoverage&, const WidgetCoverage&) = default;
};

// Adds `added` to the coverage of its widget and family in `coverages`, keeping `texts` in the
// order of `allTexts`.
void cover(std::vector<WidgetCoverage>& coverages, const WidgetCoverage& added,
           const std::vector<std::string>& allTexts);

}  // namespace host::check

/*
 * Keeps one record for each pair of widget kind and family, and folds every further answer into it
 * without repeating requests or texts.
 */
#include "host/check/Coverage.h"

#include <algorithm>

namespace host::check {
namespace {

template <class Value>
void addAll(std::vector<Value>& into, const std::vector<Value>& added) {
  for (const Value& value : added)
    if (std::ranges::find(into, value) == into.end()) into.push_back(value);
}

}  // namespace

void cover(std::vector<WidgetCoverage>& coverages, const WidgetCoverage& added,
           const std::vector<std::string>& allTexts) {
  auto found = std::ranges::find_if(coverages, [&](const WidgetCoverage& coverage) {
    return coverage.kind == added.kind && coverage.family == added.family;
  });
  if (found == coverages.end())
    found = coverages.insert(coverages.end(), {added.kind, added.family, {}, 0, {}});
  addAll(found->requests, added.requests);
  std::ranges::sort(found->requests);
  // The largest answer counts, not the sum: 3 entries, then 5, give 5.
  found->entries = std::max(found->entries, added.entries);
  addAll(found->texts, added.texts);
  // Follows the order of `allTexts`; a text not listed there sorts last.
  std::ranges::sort(found->texts, {}, [&](const std::string& text) {
    return std::ranges::find(allTexts, text) - allTexts.begin();
  });
}

}  // namespace host::check

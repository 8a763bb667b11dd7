/*
 * Picks one name to suggest for a mistyped word, measuring the edit distance to each candidate and
 * noting which candidates the word begins. A match that differs at most in case ends the search at
 * once; otherwise a close enough name wins over a unique prefix.
 */
#include "cli/Nearest.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace cli {
namespace {

char lowered(char c) {
  return char(std::tolower(static_cast<unsigned char>(c)));
}

// Insertions, deletions, substitutions and swaps of two neighbours ("raed" for "read"), ignoring
// case.
std::size_t editDistance(std::string_view from, std::string_view to) {
  // Three rows of the distance table are enough: an edit looks one row up and a swap two.
  std::vector<std::size_t> before(to.size() + 1);
  std::vector<std::size_t> above(to.size() + 1);
  std::vector<std::size_t> row(to.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= from.size(); ++i) {
    before.swap(above);
    above.swap(row);
    row[0] = i;
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const bool differs = lowered(from[i - 1]) != lowered(to[j - 1]);
      row[j] = std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + differs});
      // For "raed" against "read", i and j at 3 take before[1], which is 0, plus 1, where two
      // substitutions would cost 2.
      if (i > 1 && j > 1 && lowered(from[i - 1]) == lowered(to[j - 2]) &&
          lowered(from[i - 2]) == lowered(to[j - 1]))
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
  }
  return row.back();
}

bool startsWithIgnoringCase(std::string_view name, std::string_view prefix) {
  return prefix.size() <= name.size() &&
         std::equal(prefix.begin(), prefix.end(), name.begin(),
                    [](char a, char b) { return lowered(a) == lowered(b); });
}

}  // namespace

std::optional<std::string> nearestName(std::string_view text,
                                       const std::vector<std::string>& names) {
  if (text.empty()) return std::nullopt;
  std::optional<std::string> prefixed;
  std::size_t prefixCount = 0;
  std::optional<std::string> closest;
  std::size_t closestDistance = 0;
  for (const std::string& name : names) {
    const std::size_t distance = editDistance(text, name);
    if (distance == 0) return name;
    if (text.size() >= 2 && startsWithIgnoringCase(name, text)) {
      prefixed = name;
      ++prefixCount;
    }
    // A slip of a key or two, more in a longer name; never a name that shares too little.
    const std::size_t allowed = 1 + name.size() / 5;
    // A four-letter name allows 1 edit and a five-letter one 2. The strict comparison keeps the
    // earlier name on a tie.
    if (distance <= allowed && (!closest || distance < closestDistance)) {
      closest = name;
      closestDistance = distance;
    }
  }
  if (closest) return closest;
  // Several names with this beginning leave the choice open, so none is offered.
  if (prefixCount == 1) return prefixed;
  return std::nullopt;
}

}  // namespace cli

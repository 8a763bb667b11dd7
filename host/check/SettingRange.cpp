/*
 * Turns the values a finding holds in into a phrase for one axis, and joins such phrases into one
 * line. describeRange finds where the held values stand among the checked ones, then picks the
 * shortest fitting form: nothing when they are all there, a run on an ordered axis, a list, or a
 * list of exceptions. The words for each axis come from kWords. joinedRange takes the resulting
 * parts and skips the empty ones.
 */
#include "host/check/SettingRange.h"

#include <algorithm>
#include <array>
#include <optional>

namespace host::check {
namespace {

struct AxisWords {
  std::string_view axis;
  std::string_view one;    // before one value
  std::string_view many;   // before a list of values
  std::string_view every;  // before the list of values it does not hold in
  bool ordered;
};

// The last row must stay last: wordsOf falls back to it for an axis with no row of its own.
constexpr std::array<AxisWords, 9> kWords = {{
    {"homeScreen", "", "", "on every home screen but ", false},
    {"appearance", "", "", "in every appearance but ", false},
    {"textSize", "at ", "at ", "at every text size but ", true},
    {"os", "on OS ", "on OS ", "on every OS but ", true},
    {"locale", "in ", "in ", "in every locale but ", false},
    {"device", "on ", "on ", "on every device but ", false},
    {"request", "in the ", "in the ", "in every request but the ", false},
    {"entry", "in entry ", "in entries ", "in every entry but ", false},
    {"text", "with ", "with ", "with every text but ", false},
}};

const AxisWords& wordsOf(std::string_view axis) {
  const auto found = std::ranges::find(kWords, axis, &AxisWords::axis);
  return found == kWords.end() ? kWords.back() : *found;
}

std::string listed(const std::vector<std::string>& values) {
  std::string text;
  for (std::size_t index = 0; index < values.size(); ++index) {
    if (index > 0) text += index + 1 == values.size() ? " and " : ", ";
    text += values[index];
  }
  return text;
}

std::string phrased(const AxisWords& words, const std::vector<std::string>& values) {
  return std::string(values.size() == 1 ? words.one : words.many) + listed(values);
}

// A run of an ordered axis: "from X", "up to X", "from X to Y"; none for values that are no
// run or a single one.
std::optional<std::string> run(const AxisWords& words, const std::vector<std::string>& checked,
                               const std::vector<std::size_t>& positions) {
  // Positions rise, so they have no gap exactly when last - first + 1 equals their count: 2, 3, 4
  // gives 3 and is a run, while 1, 3 gives 3 for two values and is not.
  if (positions.size() < 2 || positions.back() - positions.front() + 1 != positions.size())
    return std::nullopt;
  const std::string& first = checked[positions.front()];
  const std::string& last = checked[positions.back()];
  const std::string os = words.axis == "os" ? "OS " : "";
  // A run that reaches the last checked value is left open at the top. One covering the whole axis
  // never gets here, as describeRange has already returned.
  if (positions.back() + 1 == checked.size()) return "from " + os + first;
  if (positions.front() == 0) return "up to " + os + last;
  return "from " + os + first + " to " + last;
}

}  // namespace

std::string describeRange(std::string_view axis, const std::vector<std::string>& checked,
                          const std::vector<std::string>& held) {
  const AxisWords& words = wordsOf(axis);
  std::vector<std::size_t> positions;
  for (std::size_t index = 0; index < checked.size(); ++index)
    if (std::ranges::find(held, checked[index]) != held.end()) positions.push_back(index);
  // The counts differ when a held value is not among the checked ones; the held values are then
  // listed as given, since positions would lose some.
  if (positions.size() != held.size()) return phrased(words, held);
  if (positions.size() == checked.size()) return "";
  if (words.ordered) {
    if (auto ran = run(words, checked, positions)) return *ran;
  }
  std::vector<std::string> inOrder;
  for (std::size_t position : positions) inOrder.push_back(checked[position]);
  // Exceptions are named only when the finding holds in more than half of the values: 4 of 5
  // locales reads "in every locale but ar", while 2 of 5 are listed, as 2 * 2 <= 5. Ordered axes
  // without a run are listed too.
  if (words.ordered || checked.size() < 3 || 2 * held.size() <= checked.size())
    return phrased(words, inOrder);
  std::vector<std::string> others;
  for (std::size_t index = 0; index < checked.size(); ++index)
    if (std::ranges::find(positions, index) == positions.end()) others.push_back(checked[index]);
  return std::string(words.every) + listed(others);
}

std::string joinedRange(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    text += (text.empty() ? "" : ", ") + part;
  }
  return text.empty() ? "everywhere" : text;
}

}  // namespace host::check

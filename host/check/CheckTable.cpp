/*
 * Lays out the check's result as lines of plain text. findingsTable puts a line of totals first
 * and the verdict last; between them, rowOf turns each finding into a row of cells and aligned
 * pads those cells into columns.
 */
#include "host/check/CheckTable.h"

#include <algorithm>
#include <array>

#include "host/check/TextLength.h"

namespace host::check {
namespace {

constexpr std::size_t kColumns = 7;
using Row = std::array<std::string, kColumns>;

// Only a count of 1 takes the singular, so none reads "0 findings".
std::string counted(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Shortens "systemSmall" to "small"; a name without the prefix stays as it is. The size test keeps
// a bare "system" whole, so there is a letter left to lower, which must be an ASCII capital for
// the arithmetic to hold.
std::string shortFamily(widgetkit::WidgetFamily family) {
  std::string name(widgetkit::name(family));
  if (name.starts_with("system") && name.size() > 6) {
    name.erase(0, 6);
    name[0] = char(name[0] - 'A' + 'a');
  }
  return name;
}

// The cells must stand in the order of the heading row in findingsTable.
Row rowOf(const Finding& finding) {
  return {std::string(names::name(finding.rule->severity)),
          std::string(finding.rule->id),
          finding.kind,
          shortFamily(finding.family),
          std::to_string(finding.sightings.size()),
          finding.where,
          finding.worstSighting().observation.detail};
}

// Pads each column to its widest cell plus two spaces: beside a cell of 6 characters, one of 4
// gets 4 spaces. The last column is neither measured nor padded, so lines do not end in filler.
// Measuring and padding must both use characterCount, or the unsigned subtraction could wrap.
std::vector<std::string> aligned(const std::vector<Row>& rows) {
  std::array<std::size_t, kColumns> widths{};
  for (const Row& row : rows)
    for (std::size_t column = 0; column + 1 < kColumns; ++column)
      widths[column] = std::max(widths[column], characterCount(row[column]));
  std::vector<std::string> lines;
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t column = 0; column < kColumns; ++column) {
      line += row[column];
      if (column + 1 < kColumns)
        line += std::string(widths[column] - characterCount(row[column]) + 2, ' ');
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::vector<std::string> findingsTable(const CheckReport& report,
                                       const std::vector<Finding>& findings, Severity failOn) {
  std::vector<std::string> lines{
      "check: " + counted(report.drawn, "picture", "pictures") + " drawn for " +
      counted(report.checked, "picture", "pictures") + " of the matrix" +
      (report.shard.count > 1 ? " (shard " + std::to_string(report.shard.index + 1) + "/" +
                                    std::to_string(report.shard.count) + ")"
                              : "")};
  // Without findings the heading row is left out too, and only the first and last lines remain.
  if (!findings.empty()) {
    std::vector<Row> rows{{"SEVERITY", "RULE", "WIDGET", "FAMILY", "PICTURES", "WHERE", "WORST"}};
    for (const Finding& finding : findings) rows.push_back(rowOf(finding));
    const auto table = aligned(rows);
    lines.insert(lines.end(), table.begin(), table.end());
  }
  // Whatever is not an error counts as a warning below: 5 findings with 2 errors give 3 warnings.
  // A further severity would land among the warnings.
  const auto errors = std::ranges::count_if(
      findings, [](const Finding& finding) { return finding.rule->severity == Severity::error; });
  lines.push_back("check: " + counted(findings.size(), "finding", "findings") + ", " +
                  counted(std::size_t(errors), "error", "errors") + ", " +
                  counted(findings.size() - std::size_t(errors), "warning", "warnings") + "; " +
                  (anyReaches(findings, failOn) ? "failed" : "passed") + " at --fail-on " +
                  std::string(names::name(failOn)));
  return lines;
}

}  // namespace host::check

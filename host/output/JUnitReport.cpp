/*
 * Writes suites and their cases as nested XML elements, with the counts of tests and failures on
 * the root and again on each suite. A case counts as failed when it has a failure text, even an
 * empty one, and caseXML goes by the same test.
 */
#include "host/output/JUnitReport.h"

#include <algorithm>

#include "host/markup/Markup.h"

namespace host {
namespace {

// The controls XML 1.0 has no place for, even escaped.
bool carried(char c) {
  // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and be taken for a control.
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 || c == '\t' || c == '\n' || c == '\r';
}

std::string xmlText(const std::string& text) {
  std::string kept;
  // Replaced byte by byte before the escaping, which leaves the three bytes of U+FFFD as they are.
  for (char c : text) kept += carried(c) ? std::string(1, c) : std::string("\xEF\xBF\xBD");
  return markup::markupEscaped(kept);
}

std::size_t failures(const JUnitSuite& suite) {
  return std::size_t(
      std::ranges::count_if(suite.cases, [](const JUnitCase& c) { return c.failure.has_value(); }));
}

std::string caseXML(const JUnitCase& junitCase) {
  std::string xml = "    <testcase name=\"" + xmlText(junitCase.name) + "\" classname=\"" +
                    xmlText(junitCase.className) + "\"";
  // A passed case closes its tag at once, and its details are not written.
  if (!junitCase.failure) return xml + "/>\n";
  return xml + ">\n      <failure message=\"" + xmlText(*junitCase.failure) + "\">" +
         xmlText(junitCase.details) + "</failure>\n    </testcase>\n";
}

}  // namespace

std::string junitXML(const std::vector<JUnitSuite>& suites) {
  std::size_t tests = 0, failed = 0;
  // Summed ahead of the output, because the root's attributes stand before the first suite.
  for (const auto& suite : suites) tests += suite.cases.size(), failed += failures(suite);
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites tests=\"" +
                    std::to_string(tests) + "\" failures=\"" + std::to_string(failed) + "\">\n";
  for (const auto& suite : suites) {
    xml += "  <testsuite name=\"" + xmlText(suite.name) + "\" tests=\"" +
           std::to_string(suite.cases.size()) + "\" failures=\"" + std::to_string(failures(suite)) +
           "\">\n";
    for (const auto& junitCase : suite.cases) xml += caseXML(junitCase);
    xml += "  </testsuite>\n";
  }
  return xml + "</testsuites>\n";
}

}  // namespace host

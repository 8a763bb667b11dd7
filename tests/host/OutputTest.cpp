/*
 * Sends printed lines through entriesJSON and reads them back with a JSON parser, so the
 * comparison is of decoded text and not of how the JSON escapes it.
 */
#include "host/output/Output.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <string>

namespace tests {
namespace {

using namespace host;

// What the extension printed, as the JSON output carries it.
std::string printedAsJSON(const std::string& line) {
  EntriesReport report;
  report.settings.kind = "TovelWidgets";
  report.settings.request = EntryRequest::placeholder;
  report.response.standardOutput = {line};
  const std::string json = entriesJSON(report);
  simdjson::dom::parser parser;
  // The parsed string is a view into the parser's own memory, so it must be copied before the
  // parser goes out of scope.
  return std::string(std::string_view(parser.parse(json)["stdout"].at(0)));
}

// Each byte that cannot be decoded gets its own replacement character: the two bytes left of a cut
// sequence become two, the three of a surrogate half three.
TEST(EntriesJSON, ReplacesOnlyTheBytesOfPrintedLinesThatAreNotUTF8) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct Case {
    const char* what;
    std::string printed;
    std::string carried;
  };
  const Case cases[] = {
      {"valid text", "Caf\xC3\xA9 \xF0\x9F\x98\x80", "Caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"a stray byte beside valid text", "Caf\xC3\xA9 \xFF!", "Caf\xC3\xA9 " + replacement + "!"},
      {"a sequence cut short at the end", "a\xE2\x82", "a" + replacement + replacement},
      {"an overlong slash", "\xC0\xAF/", replacement + replacement + "/"},
      {"a surrogate half", "\xED\xA0\x80.", replacement + replacement + replacement + "."},
  };
  for (const Case& c : cases) EXPECT_EQ(printedAsJSON(c.printed), c.carried) << c.what;
}

}  // namespace
}  // namespace tests

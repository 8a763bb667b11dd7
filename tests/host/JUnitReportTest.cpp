/*
 * Passes one suite with a passing and a failing case through junitXML, then searches the XML for
 * exact tags and scans it for control characters.
 */
#include "host/output/JUnitReport.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

using host::JUnitCase;
using host::JUnitSuite;

TEST(JUnitReport, CountsFailuresAndCarriesEveryTextSafely) {
  // A case fails when it has a message, hence two tests and one failure. The NUL is appended as a
  // char because a string built from a literal would end at it.
  const std::string xml = host::junitXML(
      {{"verify shots",
        {{"a.png", "shots", std::nullopt, ""},
         {"b<&>\".png", "shots", "differs: 3 pixels", std::string("see \x1b[31m diff") + '\0'}}}});
  // The last pattern stops just before the escape character, so what becomes of it is left to the
  // scan below.
  for (const char* expected : {R"(<testsuites tests="2" failures="1">)",
                               R"(<testsuite name="verify shots" tests="2" failures="1">)",
                               R"(<testcase name="a.png" classname="shots"/>)",
                               R"(<testcase name="b&lt;&amp;&gt;&quot;.png" classname="shots">)",
                               R"(<failure message="differs: 3 pixels">see )"})
    EXPECT_NE(xml.find(expected), std::string::npos) << expected << "\n" << xml;
  // No control character reaches the document: XML 1.0 cannot carry them, escaped or not.
  for (char c : xml) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << int(c);
}

}  // namespace
}  // namespace tests

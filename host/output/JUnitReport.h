#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// A report CI systems read (the JUnit XML format): a suite of cases, each passed or failed.
struct JUnitCase {
  std::string name;
  std::string className;  // what the case belongs to: a widget and family, a set's folder
  // Why it failed, one line, and what to look at; none when it passed.
  std::optional<std::string> failure;
  std::string details;
};

struct JUnitSuite {
  std::string name;
  std::vector<JUnitCase> cases;
};

// The suites as one XML document. Every text is escaped for XML, and characters XML cannot
// carry at all (most controls) become U+FFFD.
std::string junitXML(const std::vector<JUnitSuite>& suites);

}  // namespace host

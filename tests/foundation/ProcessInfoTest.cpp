/*
 * Checks version parsing, its written form, and the comparisons that gate features by system
 * version. The announced version is state of the whole process: the first test needs it unset, the
 * parsing test leaves it alone, and the last one sets it repeatedly and does not restore it. A
 * test that announces a version must therefore not be placed before the first.
 */
#include "platform/foundation/ProcessInfo.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

using namespace foundation;

// Runs first in this binary: nothing has been announced yet.
TEST(ProcessInfo, NewestVersionWhenTheHostAnnouncedNone) {
  EXPECT_EQ(processInfo::operatingSystemVersion(), (OperatingSystemVersion{18, 0, 0}));
  EXPECT_TRUE(processInfo::isOperatingSystemAtLeast({18, 0, 0}));
  // The default is exactly 18.0.0, so even one patch further is out of reach.
  EXPECT_FALSE(processInfo::isOperatingSystemAtLeast({18, 0, 1}));
}

TEST(ProcessInfo, ParsesVersionText) {
  struct Case {
    const char* text;
    std::optional<OperatingSystemVersion> expected;
    const char* written;
  };
  // One to three components of up to 999 each are read, and missing ones count as zero. The
  // written form leaves out a patch of zero, so 0.0.0 becomes 0.0 while 17.2.1 stays whole. Signs,
  // spaces and empty components are refused.
  const Case cases[] = {
      {"18", OperatingSystemVersion{18, 0, 0}, "18.0"},
      {"17.0", OperatingSystemVersion{17, 0, 0}, "17.0"},
      {"16.4", OperatingSystemVersion{16, 4, 0}, "16.4"},
      {"17.2.1", OperatingSystemVersion{17, 2, 1}, "17.2.1"},
      {"0.0.0", OperatingSystemVersion{0, 0, 0}, "0.0"},
      {"999.999.999", OperatingSystemVersion{999, 999, 999}, "999.999.999"},
      {"", std::nullopt, nullptr},
      {"18.", std::nullopt, nullptr},
      {".5", std::nullopt, nullptr},
      {"17..1", std::nullopt, nullptr},
      {"1.2.3.4", std::nullopt, nullptr},
      {"-1.0", std::nullopt, nullptr},
      {"+17.0", std::nullopt, nullptr},
      {" 17.0", std::nullopt, nullptr},
      {"17.0 ", std::nullopt, nullptr},
      {"17.0a", std::nullopt, nullptr},
      {"1000.0", std::nullopt, nullptr},
      {"99999999999999999999", std::nullopt, nullptr},
  };
  for (const auto& c : cases) {
    auto parsed = OperatingSystemVersion::parse(c.text);
    EXPECT_EQ(parsed, c.expected) << '"' << c.text << '"';
    if (parsed && c.written) {
      EXPECT_EQ(parsed->text(), c.written) << c.text;
    }
  }
}

TEST(ProcessInfo, GatesFollowTheAnnouncedVersion) {
  struct Case {
    OperatingSystemVersion announced;
    bool atLeast17;
    bool atLeast18;
  };
  // Components compare from the left: 16.7.9 stays below 17.0.0 although its minor and patch are
  // larger.
  const Case cases[] = {
      {{16, 0, 0}, false, false}, {{16, 7, 9}, false, false}, {{17, 0, 0}, true, false},
      {{17, 6, 1}, true, false},  {{18, 0, 0}, true, true},   {{999, 999, 999}, true, true},
  };
  for (const auto& c : cases) {
    // Each announcement replaces the one before, so the rows can run in one process; the last
    // leaves 999.999.999 in force.
    processInfo::announceOperatingSystemVersion(c.announced);
    EXPECT_EQ(processInfo::operatingSystemVersion(), c.announced) << c.announced.text();
    EXPECT_EQ(processInfo::isOperatingSystemAtLeast({17, 0, 0}), c.atLeast17) << c.announced.text();
    EXPECT_EQ(processInfo::isOperatingSystemAtLeast({18, 0, 0}), c.atLeast18) << c.announced.text();
  }
}

}  // namespace
}  // namespace tests

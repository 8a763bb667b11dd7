#include "terminal/TerminalText.h"

#include <gtest/gtest.h>

#include <string>

namespace terminal {
namespace {

TEST(TerminalText, ControlsAndBrokenUTF8AreEscapedAndTheRestStays) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain \u00e9 \u2603 \U0001F600", "plain \u00e9 \u2603 \U0001F600"},
      {"\x1b[2J\x07", "\\x1b[2J\\x07"},
      {"a\tb\r\nc", R"(a\tb\r\nc)"},
      {"del\x7f", "del\\x7f"},
      {"csi\xc2\x9b"
       "31m",
       "csi\\u009b31m"},
      {"nbsp\xc2\xa0", "nbsp\xc2\xa0"},
      {"cut\xe2\x98", "cut\\xe2\\x98"},
      {"\xff\xc0\x80", R"(\xff\xc0\x80)"},
      {std::string("nul\0", 4), "nul\\x00"},
  };
  for (const Case& c : cases) EXPECT_EQ(terminal::terminalSafe(c.text), c.shown) << c.shown;
  EXPECT_EQ(terminal::terminalLines("one\x1b\ntwo\n"), "one\\x1b\ntwo\n");
}

}  // namespace
}  // namespace terminal

/*
 * Checks how text is made fit to show on a terminal. Control characters, broken UTF-8 and
 * bidirectional controls become visible escapes, while other characters pass through unchanged.
 */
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
      {"\u0080\u009f", "\\u0080\\u009f"},
      {"nbsp\xc2\xa0", "nbsp\xc2\xa0"},
      // The bidirectional controls, which would show "exe.png" for "\u202egnp.exe", beside
      // the characters on either side of their ranges, which stay.
      {"\u202egnp.exe", "\\u202egnp.exe"},
      {"\u202a\u202b\u202c\u202d", R"(\u202a\u202b\u202c\u202d)"},
      {"\u2066\u2067\u2068\u2069", R"(\u2066\u2067\u2068\u2069)"},
      {"\u200e\u200f\u061c", R"(\u200e\u200f\u061c)"},
      {"\u2029\u202f\u2065\u206a\u200d\u061b", "\u2029\u202f\u2065\u206a\u200d\u061b"},
      {"\u05e9\u05dc\u05d5\u05dd \u0633\u0644\u0627\u0645",
       "\u05e9\u05dc\u05d5\u05dd \u0633\u0644\u0627\u0645"},
      {"cut\xe2\x98", "cut\\xe2\\x98"},
      {"\xff\xc0\x80", R"(\xff\xc0\x80)"},
      {std::string("nul\0", 4), "nul\\x00"},
  };
  for (const Case& c : cases) EXPECT_EQ(terminal::terminalSafe(c.text), c.shown) << c.shown;
  // terminalLines keeps line feeds, which terminalSafe escapes, and still escapes everything else
  // within the lines.
  EXPECT_EQ(terminal::terminalLines("one\x1b\ntwo\n"), "one\\x1b\ntwo\n");
}

}  // namespace
}  // namespace terminal

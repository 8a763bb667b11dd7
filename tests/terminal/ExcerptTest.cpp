/*
 * Checks how a long value is shortened for a message, with and without quotes: cut at a character,
 * escaped, and followed by its full size in bytes.
 */
#include "terminal/Excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace terminal {
namespace {

TEST(Excerpt, ALongValueIsCutAtACharacterAndSaysItsSize) {
  struct Case {
    std::string text;
    // Counts bytes of the original text, not of what is shown: five escape bytes cut at 2 appear
    // as two four-character escapes.
    std::size_t length;
    std::string excerpt;
    std::string quoted;
  };
  const Case cases[] = {
      {"short", 8, "short", "\"short\""},
      {"exactly8", 8, "exactly8", "\"exactly8\""},
      {"ninechars", 8, "ninechar... (9 bytes)", "\"ninechar...\" (9 bytes)"},
      // A character that would straddle the cut is left out whole.
      {"caf\xC3\xA9\xC3\xA9\xC3\xA9", 4, "caf... (9 bytes)", "\"caf...\" (9 bytes)"},
      {"\x1b[2J", 8, R"(\x1b[2J)", R"("\x1b[2J")"},
      {"\x1b\x1b\x1b\x1b\x1b", 2, R"(\x1b\x1b... (5 bytes))", R"("\x1b\x1b..." (5 bytes))"},
      {"\xff\xfe\xfd", 2, R"(\xff\xfe... (3 bytes))", R"("\xff\xfe..." (3 bytes))"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(excerpt(c.text, c.length), c.excerpt) << c.excerpt;
    EXPECT_EQ(terminal::quoted(c.text, c.length), c.quoted) << c.quoted;
  }
  // Without a length, a default limit applies.
  EXPECT_LT(terminal::quoted(std::string(100000, 'x')).size(), 100u);
}

}  // namespace
}  // namespace terminal

/*
 * Checks that URL parsing encodes what can be encoded, keeps valid text byte for byte and refuses
 * what has no reading. Most cases are a table run through one helper that compares the absolute
 * string; further tests read the components, parse results a second time and feed in very large or
 * arbitrary bytes. No test keeps state for another.
 */
#include "platform/foundation/URL.h"

#include <gtest/gtest.h>

#include <string>

namespace tests {
namespace {

using namespace foundation;

struct Case {
  // A std::string and not a C string, so that a case can hold a NUL byte inside its text.
  std::string text;
  const char* expected;  // the absolute string; nullptr: refused
};

void expectParses(const Case& c) {
  auto url = URL::fromString(c.text);
  if (c.expected) {
    // ASSERT leaves only this helper, so one refused row does not stop the rows after it. It also
    // keeps the next line from reading an empty result.
    ASSERT_TRUE(url) << c.text;
    EXPECT_EQ(url->absoluteString(), c.expected) << c.text;
  } else {
    // The message is built only when the check fails, which is when there is a URL to print.
    EXPECT_FALSE(url) << c.text << " -> " << url->absoluteString();
  }
}

TEST(URL, EncodesWhatAURLCannotHoldAndRefusesWhatHasNoReading) {
  using namespace std::string_literals;
  // A percent sign stays if two hex digits follow it and becomes %25 if not: %41 is kept, %zz
  // turns into %25zz. Of two @ signs the last one ends the user part, so the first is encoded. A
  // colon needs a valid scheme before it unless a slash comes first: "a b:c" is refused, "./a:b"
  // is a path. Square brackets are encoded in a path but refused in a host unless they enclose a
  // valid IP literal.
  const Case cases[] = {
      // The links the widgets hand to the host.
      {"tovel-app://open?emotionResolverTool=Take a breath",
       "tovel-app://open?emotionResolverTool=Take%20a%20breath"},
      {"tovel-app://open?emotionResolverTool=Joy release, through sound",
       "tovel-app://open?emotionResolverTool=Joy%20release,%20through%20sound"},
      {"tovel-app://open?emotionResolverTool=Re-energize with non-sleep deep rest",
       "tovel-app://open?emotionResolverTool=Re-energize%20with%20non-sleep%20deep%20rest"},
      {"tovel-technique-widget://1", "tovel-technique-widget://1"},
      {"tovel-app://open?sos=1", "tovel-app://open?sos=1"},
      // Valid references stay exactly as written.
      {"https://user:pw@example.com:8080/a/b;c?q=1&r=%2F#frag",
       "https://user:pw@example.com:8080/a/b;c?q=1&r=%2F#frag"},
      {"mailto:someone@example.com", "mailto:someone@example.com"},
      {"urn:isbn:0451450523", "urn:isbn:0451450523"},
      {"file:///etc/hosts", "file:///etc/hosts"},
      {"http://host:/", "http://host:/"},
      {"HTTP+x.y-z://h", "HTTP+x.y-z://h"},
      {"//example.com/path", "//example.com/path"},
      {"/absolute/path", "/absolute/path"},
      {"relative/path?x#y", "relative/path?x#y"},
      {"./a:b", "./a:b"},
      {"?only=query", "?only=query"},
      {"#", "#"},
      {"%41%7e", "%41%7e"},
      // Bytes outside a URL's repertoire are encoded wherever they stand.
      {"http://x/a b", "http://x/a%20b"},
      {"http://exa mple.com/", "http://exa%20mple.com/"},
      {"http://x/\"<>\\^`{|}", "http://x/%22%3C%3E%5C%5E%60%7B%7C%7D"},
      {"http://x/100%", "http://x/100%25"},
      {"http://x/%zz%4", "http://x/%25zz%254"},
      {"http://x/caf\xC3\xA9", "http://x/caf%C3%A9"},
      {"http://x/\xFF\xFE", "http://x/%FF%FE"},
      {"http://x/\t\r\n\x7F", "http://x/%09%0D%0A%7F"},
      {"http://x/a\0b"s, "http://x/a%00b"},
      {" ", "%20"},
      // Delimiters out of place in the path, query, fragment or user are encoded.
      {"http://x/a#b#c", "http://x/a#b%23c"},
      {"http://x/a[1]?b[]=2", "http://x/a%5B1%5D?b%5B%5D=2"},
      {"http://a@b@host/", "http://a%40b@host/"},
      // IP literals are checked, never encoded.
      {"http://[::1]:80/", "http://[::1]:80/"},
      {"http://[2001:db8::ff00:42:8329]", "http://[2001:db8::ff00:42:8329]"},
      {"http://[::ffff:192.0.2.1]/", "http://[::ffff:192.0.2.1]/"},
      {"http://[1:2:3:4:5:6:7:8]", "http://[1:2:3:4:5:6:7:8]"},
      {"http://[v1.fe:80]", "http://[v1.fe:80]"},
      {"http://192.0.2.1/", "http://192.0.2.1/"},
      // Refused: nothing that could be a URL.
      {"", nullptr},
      {"1http://x", nullptr},
      {":no-scheme", nullptr},
      {"a b:c", nullptr},
      {"http://[::1", nullptr},
      {"http://[::1]x/", nullptr},
      {"http://[1:2:3:4:5:6:7:8:9]", nullptr},
      {"http://[1::2::3]", nullptr},
      {"http://[::256.0.0.1]", nullptr},
      {"http://[::1%25en0]", nullptr},
      {"http://[12345::]", nullptr},
      {"http://host]/", nullptr},
      {"http://host:80a", nullptr},
      {"http://host:80:81", nullptr},
      {"http://host:-1", nullptr},
  };
  for (const auto& c : cases) expectParses(c);
}

TEST(URL, ExposesItsComponentsInEncodedForm) {
  auto url = URL::fromString("tovel-app://open?emotionResolverTool=Joy release#top");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->scheme(), "tovel-app");
  EXPECT_EQ(url->host(), "open");
  // The path is never absent, just empty; here the question mark follows the host directly.
  EXPECT_EQ(url->path(), "");
  EXPECT_EQ(url->query(), "emotionResolverTool=Joy%20release");
  EXPECT_EQ(url->fragment(), "top");

  auto relative = URL::fromString("a/b");
  ASSERT_TRUE(relative);
  // A component that is not in the text gives no value, which differs from an empty one.
  EXPECT_FALSE(relative->scheme());
  EXPECT_FALSE(relative->host());
  EXPECT_EQ(relative->path(), "a/b");
  EXPECT_FALSE(relative->query());
  EXPECT_FALSE(relative->fragment());
}

TEST(URL, EncodingIsStable) {
  // Parsing an encoded URL again must change nothing. The lone percent sign tests this: it becomes
  // %25, and a second pass must not make that %2525.
  for (const char* text : {"http://x/a b?c d#e f", "tovel-app://open?sos=1", "caf\xC3\xA9 %"}) {
    auto once = URL::fromString(text);
    ASSERT_TRUE(once) << text;
    auto twice = URL::fromString(once->absoluteString());
    ASSERT_TRUE(twice) << text;
    EXPECT_EQ(*twice, *once) << text;
  }
}

TEST(URL, SurvivesLargeAndHostileText) {
  const std::string megabyte(1 << 20, ' ');
  auto spaces = URL::fromString("http://x/" + megabyte);
  ASSERT_TRUE(spaces);
  // The prefix has 9 characters and each space becomes the three of %20: 9 + 3 * 1,048,576 =
  // 3,145,737.
  EXPECT_EQ(spaces->absoluteString().size(), 9 + 3 * megabyte.size());

  std::string everyByte;
  // All 256 byte values in order, four times over, so delimiters and control bytes turn up again
  // after an earlier one has already begun a component.
  for (int round = 0; round < 4; ++round)
    for (int byte = 0; byte < 256; ++byte) everyByte += char(byte);
  for (std::string prefix : {"", "http://", "http://[", "x:", "//", "?", "#"}) {
    auto url = URL::fromString(prefix + everyByte);
    // Either outcome is accepted for these bytes. What must hold is that a URL, once given, has a
    // string that parses again.
    if (url) {
      EXPECT_TRUE(URL::fromString(url->absoluteString())) << prefix;
    }
  }
  // A megabyte of slashes is a valid reference and a megabyte of colons is no IP literal; both
  // must come to an end without exhausting the stack.
  EXPECT_TRUE(URL::fromString(std::string(1 << 20, '/')));
  EXPECT_FALSE(URL::fromString("http://[" + std::string(1 << 20, ':') + "]"));
}

}  // namespace
}  // namespace tests

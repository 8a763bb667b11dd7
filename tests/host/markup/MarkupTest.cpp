#include "host/markup/Markup.h"

#include <gtest/gtest.h>

#include <string>

namespace host::markup {
namespace {

// A page links a URL unless a browser would run or show what it carries, however the scheme
// is disguised.
TEST(Markup, SafeLinkRefusesScriptSchemesInEveryDisguise) {
  const std::string refused[] = {
      "javascript:alert(1)", "JavaScript:alert(1)", "  javascript:alert(1)", "\x01javascript:x",
      "java\tscript:x",      "jav\nas\rcript:x",    "data:text/html,<b>",    "DATA:x",
      "vbscript:msgbox(1)",
  };
  for (const std::string& url : refused) EXPECT_EQ(safeLink(url), std::nullopt) << url;
  const std::string linked[] = {
      "tovel-technique-widget://1",
      "https://example.org/javascript:x",
      "javascripts:x",
      "x-data:y",
      "#",
      "relative/path",
  };
  for (const std::string& url : linked) EXPECT_EQ(safeLink(url), url) << url;
}

TEST(Markup, EscapedTextCannotLeaveItsAttributeOrElement) {
  EXPECT_EQ(markupEscaped(R"(<a href="x">&</a>)"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
}

}  // namespace
}  // namespace host::markup

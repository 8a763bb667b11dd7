/*
 * Builds a report page from hand-made results and searches its HTML as plain text, then checks
 * shell quoting on its own. The page test looks for the bare file name after the accept command,
 * so it relies on a name that needs no quotes.
 */
#include "host/output/VerifyReport.h"

#include <gtest/gtest.h>

#include "host/output/ShellWords.h"

namespace tests {
namespace {

using namespace host;

TEST(VerifyReport, LinksNoFileOutsideItsFolder) {
  VerifiedPicture gone;
  gone.file = "/etc/passwd";
  gone.outcome = VerifyOutcome::gone;
  VerifiedPicture differs;
  differs.file = "TovelWidgets-systemSmall-18.0-fullColor.png";
  differs.outcome = VerifyOutcome::differs;
  differs.actual = "../secret.png";
  differs.diff = "differences/TovelWidgets-systemSmall-18.0-fullColor-diff.png";
  const std::string page =
      verifyReportHTML({gone, differs}, {{}, "widgethost verify set --accept", {}});
  // The double quotes are part of the search, so the page may still show such a path as text; a
  // quoted value equal to it fails.
  for (const char* outside : {"\"/etc/passwd\"", "\"../secret.png\""})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  EXPECT_NE(page.find("src=\"" + *differs.diff + "\""), std::string::npos);
  EXPECT_NE(page.find("widgethost verify set --accept " + differs.file), std::string::npos);
}

TEST(ShellWords, QuotesWhatAShellWouldReadOtherwise) {
  // A single quote cannot stand inside single quotes, so Bob's closes the quoted part, adds an
  // escaped quote and opens it again. The empty word needs '' or it would vanish from the command.
  const std::pair<const char*, const char*> cases[] = {
      {"shots/TovelWidgets-systemSmall-18.0.png", "shots/TovelWidgets-systemSmall-18.0.png"},
      {"", "''"},
      {"my shots", "'my shots'"},
      {"Bob's", "'Bob'\\''s'"},
      {"$(rm -rf ~)", "'$(rm -rf ~)'"},
      {"a\nb", "'a\nb'"},
  };
  for (const auto& [word, quoted] : cases) EXPECT_EQ(shellQuoted(word), quoted) << word;
  EXPECT_EQ(shellCommand({"widgethost", "verify", "my shots"}), "widgethost verify 'my shots'");
}

}  // namespace
}  // namespace tests

#include <gtest/gtest.h>
#include <simdjson.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/ProgramSuite.h"

// `widgethost check` through the real programs, on a reduced matrix: the fixture extension whose
// widgets each break one rule, and the project's own extension with texts of the suite and of
// a file.
namespace tests {
namespace {

namespace fs = std::filesystem;

const std::string kFlawed = FLAWED_BUNDLE;
// One device, the smallest and the largest text size of those the fixture's rules tell apart.
const std::string kReduced = "device=375x667 textSize=large,accessibility5";

// What a check's JSON found: each finding's rule and widget, with where it holds. Left out are
// the rules of what the extension costs the machine it runs on, which a sanitizer's build or a
// busy machine may break: its memory and its time.
std::map<std::string, std::string> findingsOf(const std::string& json) {
  simdjson::dom::parser parser;
  std::map<std::string, std::string> found;
  simdjson::dom::element report = parser.parse(json);
  for (simdjson::dom::element finding : report["findings"].get_array()) {
    const std::string rule{std::string_view(finding["rule"])};
    if (rule == "memory-limit" || rule == "slow-request") continue;
    found[rule + " " + std::string(std::string_view(finding["kind"]))] =
        std::string_view(finding["where"]);
  }
  return found;
}

std::string findingsJSON(const std::string& json) {
  simdjson::dom::parser parser;
  return simdjson::minify(parser.parse(json)["findings"]);
}

class Check : public ProgramSuite {
 protected:
  ProgramRun check(std::vector<std::string> arguments, const std::string& only = kReduced) {
    arguments.insert(arguments.begin(), {"--extension", kFlawed, "check", "--only", only});
    return host(arguments);
  }
};

// Each widget of the fixture breaks its one rule, in the settings where the phone breaks it,
// and the clean one breaks none; a finding of an error fails the check. The long text runs into
// the rounded corners where there are no content margins, before OS 17. Where the phone shows
// its notice in place of a widget, only the notice's own rule applies.
TEST_F(Check, FindsWhatEachWidgetBreaksWhereItBreaksIt) {
  const ProgramRun run = check({"--json"});
  ASSERT_EQ(run.exitStatus, 1) << run.standardError;
  const auto found = findingsOf(run.standardOutput);
  const std::map<std::string, std::string> expected = {
      {"cannot-draw Huge", "everywhere"},
      {"container-background Bare", "from OS 17.0"},
      {"missing-glyph Boxed", "in every request but the placeholder"},
      {"reload-too-soon Hurried", "in the timeline"},
      {"tap-url-malformed Lost", "everywhere"},
      {"tap-url-missing Linkless", "everywhere"},
      {"text-clipped Crowded", "on OS 16.0"},
      {"text-contrast Faint", "full color, in every request but the placeholder"},
      {"text-truncated Crowded", "everywhere"},
  };
  EXPECT_EQ(found, expected);
}

// The locales are the bundle's (English, and those it is translated into) and a right-to-left
// one where the bundle has none.
TEST_F(Check, ChecksTheBundlesLocalesAndARightToLeftOneWhereItHasNone) {
  struct Case {
    std::vector<std::string> extension;
    const char* locales;
  };
  const Case cases[] = {
      {{"--extension", kFlawed}, R"(["en","ar"])"},
      {{}, R"(["en","de","fr","es","ja","ar","he"])"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.extension;
    arguments.insert(arguments.end(), {"check", "--json", "--only", "kind=None"});
    const ProgramRun run = host(arguments);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    simdjson::dom::parser parser;
    EXPECT_EQ(simdjson::minify(parser.parse(run.standardOutput)["matrix"]["locale"]), c.locales);
  }
}

// The exit status follows --fail-on: a warning alone passes by default and fails at warning.
TEST_F(Check, FailsAtTheLevelAsked) {
  const std::string only = kReduced + " kind=Crowded os=17.0,18.0";
  const ProgramRun passed = check({}, only);
  EXPECT_EQ(passed.exitStatus, 0) << passed.standardError;
  EXPECT_NE(passed.standardOutput.find("warning   text-truncated  Crowded"), std::string::npos)
      << passed.standardOutput;
  EXPECT_EQ(check({"--fail-on", "warning"}, only).exitStatus, 1);
}

// The shards of a check, merged from their JSON, find what the whole check finds; and each
// shard's JUnit report has a case for each widget, family and rule.
TEST_F(Check, ShardsMergedFindWhatTheWholeCheckFinds) {
  const std::string only = kReduced + " os=17.0,18.0";
  const ProgramRun whole = check({"--json"}, only);
  ASSERT_EQ(whole.exitStatus, 1) << whole.standardError;
  std::vector<std::string> merge = {"check", "--merge", "--json"};
  for (const char* shard : {"1/3", "2/3", "3/3"}) {
    const fs::path junit = groups_ / (std::string("junit-") + shard[0] + ".xml");
    const ProgramRun part = check({"--json", "--shard", shard, "--junit", junit.string()}, only);
    ASSERT_NE(part.exitStatus, 2) << part.standardError;
    EXPECT_NE(
        fileBytes(junit).find(R"(<testcase name="text-truncated" classname="Crowded.systemSmall")"),
        std::string::npos);
    const fs::path report = groups_ / (std::string("shard-") + shard[0] + ".json");
    std::ofstream(report) << part.standardOutput;
    merge.push_back(report.string());
  }
  const ProgramRun merged = host(merge);
  ASSERT_EQ(merged.exitStatus, 1) << merged.standardError;
  EXPECT_EQ(findingsJSON(merged.standardOutput), findingsJSON(whole.standardOutput));
  merge.pop_back();
  const ProgramRun missing = host(merge);
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_NE(missing.standardError.find("shard 3/3 is missing"), std::string::npos)
      << missing.standardError;
}

TEST_F(Check, BadUsageIsRefusedWithExitStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"check", "--shard", "3/2"},
      {"check", "--shard", "two"},
      {"check", "--only", "colour=red"},
      {"check", "--only", "textSize=huge"},
      {"check", "--merge", "--shard", "1/2", "a.json"},
      {"check", "a.json"},
      {"check", "--data", (groups_ / "none.json").string()},
      {"check", "--fail-on", "notice"},
  };
  for (const auto& arguments : cases) {
    const ProgramRun run = host(arguments);
    EXPECT_EQ(run.exitStatus, 2) << arguments[1] << ": " << run.standardError;
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1)
        << run.standardError;
  }
}

// The suite's own texts and a file's are named by their record and length, never quoted: they
// are the user's own.
TEST_F(Check, NamesAUsersTextsByRecordAndLengthAlone) {
  const std::string secret =
      "My secret: when I think of the old house I breathe in slowly "
      "and count the windows, one by one, until the feeling passes.";
  storeTechniques(R"([{"id":"1","text":")" + secret +
                  R"(","color":"#CDF1FF","url":"tovel-technique-widget://1"}])");
  const fs::path data = groups_ / "data.json";
  std::ofstream(data) << R"([{"id":"9","text":")" << secret
                      << R"( Again.","color":"#CDF1FF","url":"tovel-technique-widget://9"}])";
  const std::string only =
      "kind=TovelWidgets family=small request=timeline os=18.0 mode=fullColor device=375x667 "
      "textSize=accessibility5 locale=en appearance=light";
  const ProgramRun run = host({"check", "--json", "--data", data.string(), "--only", only});
  // A finding of an error would be the extension's memory under a sanitizer.
  ASSERT_TRUE(run.exitStatus == 0 || run.exitStatus == 1) << run.standardError;
  EXPECT_EQ(run.standardOutput.find("My secret"), std::string::npos);
  std::set<std::string> texts;
  simdjson::dom::parser parser;
  for (simdjson::dom::element finding : parser.parse(run.standardOutput)["findings"])
    for (simdjson::dom::element sighting : finding["sightings"])
      texts.emplace(std::string_view(sighting["text"]));
  const std::size_t length = secret.size();  // ASCII: a character a byte
  EXPECT_TRUE(texts.contains("suite record 1 (" + std::to_string(length) + " characters)"));
  EXPECT_TRUE(texts.contains("data record 1 (" + std::to_string(length + 7) + " characters)"));
}

}  // namespace
}  // namespace tests

#include <gtest/gtest.h>
#include <simdjson.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/ProgramSuite.h"

// The screenshot set as a review loop, end to end: a change found, looked at, and accepted one
// picture at a time or all at once, the set drawn again only as its manifest says, and a report
// for people and one for CI.
namespace tests {
namespace {

namespace fs = std::filesystem;

const char* const kTechniques = R"([{"id": "1", "text": "I am allowed to take up space.",
  "color": "#CDF1FF", "url": "tovel-technique-widget://1"}])";
const char* const kOtherTechniques = R"([{"id": "1", "text": "Something else entirely.",
  "color": "#CDF1FF", "url": "tovel-technique-widget://1"}])";
// What only the technique widget shows: a set recorded from kTechniques differs in these.
const std::string kChanged = "TovelWidgets-";

std::map<std::string, std::string> folderBytes(const fs::path& folder) {
  std::map<std::string, std::string> bytes;
  for (const auto& file : fs::directory_iterator(folder))
    if (file.is_regular_file()) bytes[file.path().filename().string()] = fileBytes(file.path());
  return bytes;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// The texts of the page's <code class="accept"> elements, as the browser shows them.
std::vector<std::string> acceptCommands(const std::string& page) {
  std::vector<std::string> commands;
  const std::string open = "<code class=\"accept\">";
  for (auto at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
    const auto start = at + open.size();
    std::string command = page.substr(start, page.find("</code>", start) - start);
    for (const auto& [entity, character] : std::vector<std::pair<std::string, std::string>>{
             {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
      for (auto e = command.find(entity); e != std::string::npos; e = command.find(entity))
        command.replace(e, entity.size(), character);
    commands.push_back(command);
  }
  return commands;
}

class ScreenshotReview : public ProgramSuite {
 protected:
  void SetUp() override {
    ProgramSuite::SetUp();
    storeTechniques(kTechniques);
  }

  // The outcome of each picture of a verify --json run, by file.
  std::map<std::string, std::string> outcomes(const ProgramRun& run) {
    std::map<std::string, std::string> found;
    simdjson::dom::parser parser;
    simdjson::dom::element report;
    EXPECT_FALSE(parser.parse(run.standardOutput).get(report)) << run.standardOutput;
    simdjson::dom::array pictures = report["pictures"].get_array().value();
    for (simdjson::dom::element picture : pictures)
      found[std::string(std::string_view(picture["file"]))] = std::string_view(picture["outcome"]);
    return found;
  }
};

TEST_F(ScreenshotReview, TheReportsCommandAcceptsOnePictureAndAllAcceptsTheRest) {
  const fs::path set = groups_ / "Bob's \"set\"";  // a folder the shell must be given quoted
  ASSERT_EQ(host({"record", set.string()}).exitStatus, 0);
  storeTechniques(kOtherTechniques);
  const auto found = host({"verify", set.string()});
  ASSERT_EQ(found.exitStatus, 1);
  // What differs is said in the order of the files, however the pictures were drawn.
  EXPECT_EQ(host({"verify", set.string()}).standardOutput, found.standardOutput);
  // The technique widget's pictures but the accented ones, whose white text on the white tint
  // shows no text at all.
  EXPECT_EQ(count(found.standardOutput, "verify: differs " + kChanged), 6u) << found.standardOutput;

  const std::vector<std::string> commands = acceptCommands(fileBytes(set / "index.html"));
  ASSERT_EQ(commands.size(), 7u);  // all of them, then one for each
  EXPECT_TRUE(commands[0].ends_with(" --accept all")) << commands[0];
  const std::string picture = "TovelWidgets-systemMedium-16.0-fullColor.png";
  const auto one = std::ranges::find_if(
      commands, [&](const std::string& command) { return command.ends_with(" " + picture); });
  ASSERT_NE(one, commands.end());
  const auto accepted = runProgram({"/bin/sh", "-c", *one});
  EXPECT_EQ(accepted.exitStatus, 1) << accepted.standardError;  // the other seven still differ
  EXPECT_NE(accepted.standardOutput.find("differs " + picture + ", accepted"), std::string::npos)
      << accepted.standardOutput;
  auto after = outcomes(host({"verify", set.string(), "--json"}));
  EXPECT_EQ(after[picture], "same");
  EXPECT_EQ(
      std::ranges::count(after, std::pair<const std::string, std::string>(
                                    "TovelWidgets-systemSmall-16.0-fullColor.png", "differs")),
      1);

  // A name the set has none of changes nothing.
  const auto before = folderBytes(set);
  EXPECT_EQ(host({"verify", set.string(), "--accept", picture + ",Nothing.png"}).exitStatus, 2);
  EXPECT_EQ(folderBytes(set), before);

  // A row lost from the manifest and a picture the set no longer draws: all takes both.
  const fs::path manifest = set / "manifest.json";
  std::string rows = fileBytes(manifest);
  const std::string lost = "EmotionResolverWidget-systemSmall-17.0-fullColor.png";
  const auto line = rows.rfind('\n', rows.find(R"({"file":")" + lost));
  std::string row = rows.substr(line, rows.find('\n', line + 1) - line);
  rows.erase(line, row.size());
  for (std::string from = "EmotionResolverWidget"; row.find(from) != std::string::npos;)
    row.replace(row.find(from), from.size(), "OldWidget");
  rows.insert(rows.find('\n', rows.find("\"pictures\"")), row.substr(0, row.size() - 1) + ",");
  std::ofstream(manifest) << rows;
  std::ofstream(set / "OldWidget-systemSmall-17.0-fullColor.png") << "once recorded";
  after = outcomes(host({"verify", set.string(), "--json"}));
  EXPECT_EQ(after[lost], "unrecorded");
  EXPECT_EQ(after["OldWidget-systemSmall-17.0-fullColor.png"], "gone");

  EXPECT_EQ(host({"verify", set.string(), "--accept", "all"}).exitStatus, 0);
  EXPECT_FALSE(fs::exists(set / "OldWidget-systemSmall-17.0-fullColor.png"));
  const auto again = host({"verify", set.string()});
  EXPECT_EQ(again.exitStatus, 0) << again.standardOutput;
  EXPECT_NE(fileBytes(manifest).find(lost), std::string::npos);
  EXPECT_EQ(fileBytes(manifest).find("OldWidget"), std::string::npos);
}

TEST_F(ScreenshotReview, RecordOnlyReplacesTheNamedPicturesAndNothingElse) {
  const fs::path set = groups_ / "set";
  ASSERT_EQ(host({"record", set.string()}).exitStatus, 0);
  const auto before = folderBytes(set);
  storeTechniques(kOtherTechniques);
  const std::string small = "TovelWidgets-systemSmall-18.0-fullColor.png";
  const std::string medium = "TovelWidgets-systemMedium-18.0-fullColor.png";
  for (const std::vector<std::string>& refused :
       {std::vector<std::string>{"record", set.string(), "--only", small + ",Nothing.png"},
        {"record", set.string(), "--only", small, "--devices", "all"},
        {"--os", "17.0", "record", set.string(), "--only", small}}) {
    auto run = host(refused);
    EXPECT_EQ(run.exitStatus, 2) << run.standardError;
    EXPECT_EQ(folderBytes(set), before);
  }
  const auto run = host({"record", set.string(), "--only", small + "," + medium});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  for (const auto& [file, bytes] : folderBytes(set)) {
    SCOPED_TRACE(file);
    EXPECT_EQ(bytes != before.at(file), file == small || file == medium);
  }
  const auto verified = outcomes(host({"verify", set.string(), "--json"}));
  EXPECT_EQ(verified.at(small), "same");
  EXPECT_EQ(verified.at(medium), "same");
  EXPECT_EQ(verified.at("TovelWidgets-systemSmall-17.0-fullColor.png"), "differs");
}

// verify and record --only draw the set as its manifest says: a setting given on the command
// line is taken when it says the same, and refused, naming it, when it says otherwise.
TEST_F(ScreenshotReview, ASettingThatSaysOtherwiseThanTheManifestIsRefused) {
  const fs::path set = groups_ / "set";
  ASSERT_EQ(host({"--locale", "de", "record", set.string(), "--request", "snapshot"}).exitStatus,
            0);
  struct Given {
    std::vector<std::string> arguments;
    int exitStatus;
    const char* said;
  };
  const Given cases[] = {
      {{"--os", "17.0"}, 2, "--os 17.0: the set in"},
      {{"--locale", "en"}, 2, "was drawn with de,"},
      {{"--device", "375x667"}, 2, "leave --device out"},
      {{"--seed", "2"}, 2, "--seed 2"},
      {{"--now", "2024-06-03T10:41:00+01:00"}, 0, ""},  // the recorded instant, in another zone
      {{"--seed", "1", "--locale", "de", "--read-only"}, 0, ""},
  };
  for (const Given& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"verify", set.string()});
    auto run = host(arguments);
    SCOPED_TRACE(arguments.front());
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.standardError;
    EXPECT_NE(run.standardError.find(c.said), std::string::npos) << run.standardError;
  }
  auto previews = host({"verify", set.string(), "--previews"});
  EXPECT_EQ(previews.exitStatus, 2);
  EXPECT_NE(previews.standardError.find("verify it without --previews"), std::string::npos);
  for (const std::vector<std::string>& unused :
       {std::vector<std::string>{"--os", "17.0", "record", (groups_ / "other").string()},
        {"--device", "375x667", "record", (groups_ / "other").string(), "--devices", "all"}}) {
    auto run = host(unused);
    EXPECT_EQ(run.exitStatus, 2) << run.standardError;
    EXPECT_FALSE(fs::exists(groups_ / "other"));
  }
}

TEST_F(ScreenshotReview, ANameCarriesEachSettingThatVariesInTheSet) {
  const fs::path set = groups_ / "set";
  auto record = host({"record", set.string(), "--request", "snapshot", "--devices",
                      "393x852,375x667", "--appearances", "all"});
  ASSERT_EQ(record.exitStatus, 0) << record.standardError;
  const auto files = folderBytes(set);
  EXPECT_EQ(files.size(), 2u * 2 * 4 * 2 * 2 + 1);
  for (const char* file : {"TovelWidgets-systemSmall-16.0-fullColor-393x852-light.png",
                           "EmotionResolverWidget-systemMedium-18.0-accented-375x667-dark.png"})
    EXPECT_TRUE(files.contains(file)) << file;
  EXPECT_EQ(host({"verify", set.string()}).exitStatus, 0);
  EXPECT_EQ(host({"record", set.string(), "--appearances", "dim"}).exitStatus, 2);
}

TEST_F(ScreenshotReview, TheJUnitReportHasACaseForEachPictureAndFailsEachDifference) {
  const fs::path set = groups_ / "set";
  ASSERT_EQ(host({"record", set.string()}).exitStatus, 0);
  storeTechniques(kOtherTechniques);
  const fs::path junit = groups_ / "junit.xml";
  EXPECT_EQ(host({"verify", set.string(), "--junit", junit.string()}).exitStatus, 1);
  const std::string xml = fileBytes(junit);
  EXPECT_NE(xml.find("<testsuites tests=\"16\" failures=\"6\">"), std::string::npos) << xml;
  EXPECT_EQ(count(xml, "<testcase "), 16u);
  EXPECT_EQ(count(xml, "<failure message=\"differs\">"), 6u);
  EXPECT_NE(xml.find("accept: "), std::string::npos);
  EXPECT_EQ(host({"verify", set.string(), "--accept", "all", "--junit", junit.string()}).exitStatus,
            0);
  EXPECT_NE(fileBytes(junit).find("failures=\"0\""), std::string::npos);
}

// A picture that is not what the widget meant to show says so on its card, in the report and in
// the JSON: a text cut short, and techniques that did not decode, which leave the widget with
// no entry to draw.
TEST_F(ScreenshotReview, APictureThatIsNotWhatTheWidgetMeantSaysSoOnItsCard) {
  const std::string longText = std::string(60, 'x') + " " + std::string(400, 'y');
  storeTechniques(R"([{"id": "1", "text": ")" + longText +
                  R"(", "color": "#CDF1FF", "url": "tovel-technique-widget://1"}])");
  const fs::path set = groups_ / "set";
  ASSERT_EQ(host({"record", set.string()}).exitStatus, 0);
  const auto cut = host({"verify", set.string(), "--json"});
  EXPECT_EQ(cut.exitStatus, 0) << cut.standardError;
  EXPECT_NE(cut.standardOutput.find("cut short: xxxx"), std::string::npos) << cut.standardOutput;
  EXPECT_NE(fileBytes(set / "index.html").find("cut short: xxxx"), std::string::npos);

  storeTechniques("[{\"id\": 1}]");
  const auto undecoded = host({"verify", set.string(), "--json"});
  EXPECT_EQ(undecoded.exitStatus, 1);
  const std::string said = "the extension said: Failed to decode available objects";
  EXPECT_NE(undecoded.standardOutput.find(said), std::string::npos) << undecoded.standardOutput;
  EXPECT_NE(fileBytes(set / "index.html").find(said), std::string::npos);
  const auto record = host({"record", (groups_ / "other").string()});
  EXPECT_EQ(record.exitStatus, 1);
  EXPECT_NE(record.standardError.find(said), std::string::npos) << record.standardError;
}

}  // namespace
}  // namespace tests

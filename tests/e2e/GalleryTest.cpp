#include <gtest/gtest.h>
#include <simdjson.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/ProgramSuite.h"

// `widgethost gallery` end to end: the real extension's widgets drawn into a page, as a widget
// developer reads it.
namespace tests {
namespace {

namespace fs = std::filesystem;

const char* const kTechnique = R"([{"id": "1", "text": "I am allowed to take up space.",
  "color": "#CDF1FF", "url": "tovel-technique-widget://1"}])";
const char* const kLongTechnique =
    R"([{"id": "1", "text": "When the day feels heavy and every small task piles on the last )"
    R"(one, I stop, put both feet on the floor, breathe in for four counts and out for six, )"
    R"(and remind myself that I only need to take the next small step.", "color": "#CDF1FF", )"
    R"("url": "tovel-technique-widget://1"}])";
// A record the widget cannot decode: its id is no text.
const char* const kUndecodable = R"([{"id": 1, "text": "x", "color": "#CDF1FF", "url": "x"}])";

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files.emplace(entry.path().filename().string(), fileBytes(entry.path()));
  return files;
}

std::size_t countIn(const std::string& text, std::string_view part) {
  std::size_t found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

class Gallery : public ProgramSuite {
 protected:
  void SetUp() override {
    ProgramSuite::SetUp();
    storeTechniques(kTechnique);
  }

  fs::path folder(const std::string& name) const { return groups_ / name; }
};

// Under --read-only the page shows each widget's timeline, where the calming tool is picked at
// random: only a seed makes the pictures the same from run to run and column to column.
TEST_F(Gallery, DrawsTheSamePicturesEveryRunAndNamesItsSeed) {
  for (const char* name : {"first", "second"}) {
    auto run = host({"--read-only", "gallery", "--out", folder(name).string()});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_NE(run.standardOutput.find(", seed 1 (the default; --seed N picks otherwise)\n"),
              std::string::npos)
        << run.standardOutput;
  }
  EXPECT_EQ(filesIn(folder("first")), filesIn(folder("second")));
  EXPECT_NE(fileBytes(folder("first") / "index.html").find("<dt>Seed</dt><dd>1 (the default"),
            std::string::npos);

  auto other =
      host({"--read-only", "--seed", "4", "gallery", "--out", folder("other").string(), "--json"});
  ASSERT_EQ(other.exitStatus, 0) << other.standardError;
  simdjson::dom::parser parser;
  EXPECT_EQ(int64_t(parser.parse(other.standardOutput)["seed"]), 4);
  EXPECT_NE(fileBytes(folder("other") / "index.html").find("<dt>Seed</dt><dd>4</dd>"),
            std::string::npos);
  EXPECT_NE(filesIn(folder("other")), filesIn(folder("first")));
}

// What a developer must see is on the picture it concerns; what every picture shares, once.
TEST_F(Gallery, EachCardSaysWhatIsWrongWithItsPictureAndTheFontNoticeStandsOnceInTheFooter) {
  struct Case {
    const char* techniques;
    const char* onTheCard;
    const char* summary;
  };
  const Case cases[] = {
      {kUndecodable,
       "<p class=\"error\">the timeline has no entry to draw; the extension printed: Failed to "
       "decode available objects: typeMismatch at [0].id",
       "gallery: 16 pictures not drawn: the widget answered no entry; their cards say why\n"},
      {kLongTechnique, "<ul class=\"notes\"><li>the text &quot;",
       "gallery: 16 pictures have notes on their cards"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.techniques);
    storeTechniques(c.techniques);
    fs::remove_all(folder("gallery"));
    auto run = host({"--read-only", "gallery", "--out", folder("gallery").string()});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_NE(run.standardOutput.find(c.summary), std::string::npos) << run.standardOutput;
    const std::string page = fileBytes(folder("gallery") / "index.html");
    EXPECT_NE(page.find(c.onTheCard), std::string::npos);
    EXPECT_EQ(countIn(page, "is drawn with the bundle's font"), 1u);
    EXPECT_LT(page.find("<footer>"), page.find("is drawn with the bundle's font"));
  }
  // The JSON keeps the notice with every picture it concerns, the mantra widget's custom font.
  auto json = host({"--read-only", "gallery", "--out", folder("json").string(), "--json"});
  ASSERT_EQ(json.exitStatus, 0) << json.standardError;
  simdjson::dom::parser parser;
  simdjson::dom::element report = parser.parse(json.standardOutput);
  EXPECT_EQ(report["notDrawn"].get_array().size(), 0u);
  for (simdjson::dom::element picture : report["pictures"].get_array()) {
    if (std::string_view(picture["settings"]["kind"]) != "TovelWidgets") continue;
    EXPECT_NE(simdjson::to_string(picture["warnings"]).find("is drawn with the bundle's font"),
              std::string::npos);
  }
}

// A person at a terminal sees the count and the sum; a script reading the output still gets
// every file.
TEST_F(Gallery, OnATerminalSaysHowFarItIsAndSumsUpListingFilesOnlyWhenAsked) {
  struct Case {
    bool terminal;
    bool verbose;
  };
  for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(std::to_string(c.terminal) + std::to_string(c.verbose));
    std::vector<std::string> arguments = {"gallery", "--out", folder("gallery").string()};
    if (c.verbose) arguments.emplace_back("--verbose");
    auto run = c.terminal ? hostOnTerminal(arguments) : host(arguments);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    const std::string& shown = c.terminal ? run.standardError : run.standardOutput;
    EXPECT_EQ(shown.find(".png") != std::string::npos, c.verbose || !c.terminal) << shown;
    EXPECT_EQ(shown.find("gallery: 32 of 32 pictures") != std::string::npos, c.terminal);
    EXPECT_NE(shown.find("gallery: 32 pictures in "), std::string::npos) << shown;
    const std::string last = "gallery: " + (folder("gallery") / "index.html").string();
    EXPECT_NE(shown.find(last), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace tests

/*
 * Starts the host program with real arguments and judges it by what a user sees: exit status, both
 * output streams, JSON reports and picture files. A typical test stores techniques in the suite,
 * runs a command through `host` or `json`, then compares the output with literals and, where it
 * matters, reads the counter back. The suite carries state from one run to the next within a test,
 * so the order of commands decides which background a timeline draws. Dates are pinned with
 * `--now` wherever a test compares them.
 */
#include <gtest/gtest.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/ProgramSuite.h"

// The real programs, end to end: the main app's side fills the suite, and `widgethost` starts
// the real extension and asks it.
namespace tests {
namespace {

namespace fs = std::filesystem;

// The failing rows of the table expect this start and at least one more byte, so some reason must
// follow it, but its wording is not pinned here.
const std::string kFailurePrefix = "Failed to decode available objects: ";

// Two complete records. The timeline still has a single entry for them, so the number of entries
// does not follow the number of records.
const char* const kTwoTechniques = R"([
  {"id": "1", "text": "I am allowed to take up space.", "color": "#CDF1FF",
   "url": "tovel-technique-widget://1"},
  {"id": "2", "text": "When my shoulders tense, then I drop them.", "color": "#CDF1FF",
   "url": "tovel-technique-widget://2"}])";
// With one record there is nothing to choose between, so a test can name the text and the link it
// expects.
const char* const kOneTechnique = R"([{"id": "7", "text": "Breathe out slowly.",
  "color": "#CDF1FF", "url": "tovel-technique-widget://7"}])";

// Elements returned by `json` point into the document that `parser_` holds, and the next `json`
// call overwrites it. A test that needs a value across two calls must copy it first, as `texts`
// does.
class WidgetHost : public ProgramSuite {
 protected:
  // The parsed JSON output of a host run that must have succeeded.
  simdjson::dom::element json(std::vector<std::string> arguments) {
    // The list is taken by value, so the flag joins this call's copy and not the caller's list.
    arguments.emplace_back("--json");
    auto run = host(arguments);
    // EXPECT and not ASSERT, because gtest allows ASSERT only in functions that return void. After
    // a failed run the parse below still takes place, and `value()` throws if the output is no
    // JSON.
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    output_ = run.standardOutput;
    return parser_.parse(output_).value();
  }

  simdjson::dom::parser parser_;
  std::string output_;
};

// Copies an array of strings out of the parser's document, in order. An empty array gives an empty
// list, and an item that is no string throws in the conversion, which fails the test.
std::vector<std::string> texts(simdjson::dom::element array) {
  std::vector<std::string> result;
  for (simdjson::dom::element item : array.get_array()) result.emplace_back(std::string_view(item));
  return result;
}

TEST_F(WidgetHost, ListsBothWidgetsInOrderWithTheirMarginsByOS) {
  struct Case {
    const char* os;
    bool marginsDisabled;
  };
  // 16.4 lies below the gate, 17.0 on it and 18.0 above it, so a gate that compared for equality
  // would fail on the last.
  for (const Case& c : {Case{"16.4", false}, Case{"17.0", true}, Case{"18.0", true}}) {
    SCOPED_TRACE(c.os);
    auto widgets = json({"--os", c.os, "widgets"}).get_array().value();
    // Ends the test if a widget is missing, before the lookups by position below.
    ASSERT_EQ(widgets.size(), 2u);
    const std::vector<std::string> families{"systemSmall", "systemMedium"};
    EXPECT_EQ(std::string_view(widgets.at(0)["kind"]), "TovelWidgets");
    EXPECT_EQ(std::string_view(widgets.at(0)["displayName"]), "Mantra widget");
    EXPECT_EQ(std::string_view(widgets.at(0)["description"]),
              "Personalised affirmations and insights to support your goals");
    EXPECT_EQ(std::string_view(widgets.at(1)["kind"]), "EmotionResolverWidget");
    EXPECT_EQ(std::string_view(widgets.at(1)["displayName"]), "Technique widget");
    EXPECT_EQ(std::string_view(widgets.at(1)["description"]),
              "One-tap to breathe, reflect, or challenge your thoughts");
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(texts(widgets.at(i)["families"]), families);
      EXPECT_EQ(bool(widgets.at(i)["contentMarginsDisabled"]), c.marginsDisabled);
    }
  }
}

// Every OS gate on both sides of its version: the margins and the container background from 17.0,
// the accented artwork from 18.0. A gate moved past the version it stands for either calls an
// operation its OS lacks, which ends the extension, or leaves the view without it.
TEST_F(WidgetHost, EachOSGateOpensAtItsVersion) {
  struct Case {
    const char* os;
    bool from17;
    bool from18;
  };
  // Without a stored record the TovelWidgets timeline has no entry, and its tree would hold none
  // of the modifiers searched for.
  storeTechniques(kOneTechnique);
  // 16.9 and 17.9 show that a high minor version opens nothing early: 16.9 expects neither gate,
  // 17.9 only the first.
  for (const Case& c : {Case{"16.9", false, false}, Case{"17.0", true, false},
                        Case{"17.9", true, false}, Case{"18.0", true, true}}) {
    SCOPED_TRACE(c.os);
    auto widgets = json({"--os", c.os, "widgets"}).get_array().value();
    for (auto widget : widgets) EXPECT_EQ(bool(widget["contentMarginsDisabled"]), c.from17);
    for (const char* kind : {"TovelWidgets", "EmotionResolverWidget"}) {
      for (const char* request : {"snapshot", "timeline"}) {
        SCOPED_TRACE(std::string(kind) + " " + request);
        auto run = host({"--os", c.os, request, kind, "--tree"});
        ASSERT_EQ(run.exitStatus, 0) << run.standardError;
        const std::string& tree = run.standardOutput;
        EXPECT_EQ(tree.find("containerBackground placement=\"widget\"") != std::string::npos,
                  c.from17);
        EXPECT_EQ(tree.find("widgetAccentedRenderingMode") != std::string::npos,
                  c.from18 && std::string_view(kind) == "EmotionResolverWidget");
        // The plain background is the other half of the container gate: at 16.9 the TovelWidgets
        // tree has it and no container background, from 17.0 on the reverse. The
        // EmotionResolverWidget tree has no plain background on any of these versions.
        EXPECT_EQ(tree.find("_BackgroundModifier") != std::string::npos,
                  !c.from17 && std::string_view(kind) == "TovelWidgets");
      }
    }
  }
}

// One refresh from the suite to the reply: what the suite holds decides the entries, the line
// the extension prints and whether the counter moves.
struct Refresh {
  // Also the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores, or gtest rejects it.
  const char* situation;
  const char* stored;  // nullptr: nothing under "TechniqueData"
  // The suite's file is filled with bytes that are no database. Such a row checks that file
  // afterwards and ignores `counterAfter`.
  bool brokenSuiteFile;
  std::size_t entries;
  // True only where something is stored and cannot be decoded. Absent data, or a suite file that
  // is no database, must pass without a printed line.
  bool failureLine;
  // nullopt demands that there is no counter value at all, so a refresh that yields no entry may
  // not even store a zero.
  std::optional<std::int64_t> counterAfter;
};

// The array is decoded as a whole: in OneRecordLacksColor the first record is complete, yet the
// second one's missing color costs both, giving 0 entries and a printed line. An empty array
// decodes, so it is silent, but it has no technique to show.
const Refresh kRefreshes[] = {
    {"NoSuite", nullptr, true, 0, false, std::nullopt},
    {"NothingStored", nullptr, false, 0, false, std::nullopt},
    {"AnObjectNotAnArray", R"({"id": "1"})", false, 0, true, std::nullopt},
    {"OneRecordLacksColor", R"([{"id":"1","text":"a","color":"#fff","url":"u://1"},
                                   {"id":"2","text":"b","url":"u://2"}])",
     false, 0, true, std::nullopt},
    {"AnEmptyArray", "[]", false, 0, false, std::nullopt},
    {"TwoRecords", kTwoTechniques, false, 1, false, 1},
};

// Names the case in test listings, where gtest would otherwise print the bytes of its pointers.
void PrintTo(const Refresh& refresh, std::ostream* out) {
  *out << refresh.situation;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test beside the one that comes with WidgetHost.
class TimelineFollowsWhatTheSuiteHolds : public WidgetHost,
                                         public ::testing::WithParamInterface<Refresh> {};

TEST_P(TimelineFollowsWhatTheSuiteHolds, InEntriesPrintedLineAndCounter) {
  const Refresh& c = GetParam();
  if (c.stored) storeTechniques(c.stored);
  // No technique was stored in this row, so the folder may not exist yet. The unnamed stream
  // closes at the end of its statement, which writes the bytes out before the host starts.
  if (c.brokenSuiteFile) {
    fs::create_directories(suiteFile().parent_path());
    std::ofstream(suiteFile()) << "not a database";
  }
  auto reply = json({"--now", "2024-05-01T09:00:00Z", "timeline", "TovelWidgets"});
  EXPECT_EQ(std::string_view(reply["request"]), "timeline");
  // Expected in every row: a refresh that found nothing or failed still asks for the next one
  // three hours after 09:00.
  EXPECT_EQ(std::string_view(reply["policy"]["after"]), "2024-05-01T12:00:00.000Z");
  EXPECT_EQ(reply["entries"].get_array().size(), c.entries);
  auto lines = texts(reply["stdout"]);
  if (c.failureLine) {
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with(kFailurePrefix)) << lines[0];
    EXPECT_GT(lines[0].size(), kFailurePrefix.size());
  } else {
    EXPECT_TRUE(lines.empty());
  }
  // The run may not rewrite or replace a file it cannot read, so the bytes must be the ones
  // written above.
  if (c.brokenSuiteFile)
    EXPECT_EQ(fileBytes(suiteFile()), "not a database");
  else
    EXPECT_EQ(counter(), c.counterAfter);
}

// Without the last argument gtest would number the cases, and a failure would not say which
// situation it was.
INSTANTIATE_TEST_SUITE_P(Situations, TimelineFollowsWhatTheSuiteHolds,
                         ::testing::ValuesIn(kRefreshes),
                         [](const auto& info) { return std::string(info.param.situation); });

// Follows one entry into the report. The 123 milliseconds of `--now` must survive into the entry's
// date and into the reload date three hours later, and the short family name `medium` comes back
// as `systemMedium`.
TEST_F(WidgetHost, AnEntryCarriesItsDateViewTextsImagesAndLink) {
  storeTechniques(kOneTechnique);
  auto reply = json({"--now", "2024-05-01T09:00:00.123Z", "--os", "17.2", "timeline",
                     "TovelWidgets", "--family", "medium"});
  EXPECT_EQ(std::string_view(reply["kind"]), "TovelWidgets");
  EXPECT_EQ(std::string_view(reply["family"]), "systemMedium");
  EXPECT_EQ(std::string_view(reply["os"]), "17.2");
  auto entry = reply["entries"].at(0);
  EXPECT_EQ(std::string_view(entry["date"]), "2024-05-01T09:00:00.123Z");
  EXPECT_EQ(std::string_view(entry["url"]), "tovel-technique-widget://7");
  // The first timeline draws background 1, and the medium family takes the artwork whose name ends
  // in `-L`.
  EXPECT_EQ(texts(entry["images"]), std::vector<std::string>{"technique-bg-1-L"});
  EXPECT_EQ(texts(entry["texts"]), std::vector<std::string>{"Breathe out slowly."});
  EXPECT_EQ(std::string_view(entry["view"]["type"]), "widgetURL");
  EXPECT_EQ(std::string_view(reply["policy"]["after"]), "2024-05-01T12:00:00.123Z");
  EXPECT_EQ(reply["warnings"].get_array().size(), 0u);
}

// Each round asks for a timeline and then a placeholder. If a placeholder moved the counter, the
// next timeline would skip a background and `seen` would no longer run from 1 to 9 and back to 1.
TEST_F(WidgetHost, TenTimelinesCycleTheBackgroundsWhilePlaceholdersLeaveTheCounter) {
  storeTechniques(kOneTechnique);
  std::vector<std::string> seen;
  for (int i = 0; i < 10; ++i) {
    auto reply = json({"timeline", "TovelWidgets"});
    // Copied now, because the placeholder's `json` call below reuses the parser and makes `reply`
    // invalid.
    seen.push_back(texts(reply["entries"].at(0)["images"]).at(0));
    auto placeholder = json({"placeholder", "TovelWidgets"});
    EXPECT_EQ(texts(placeholder["entries"].at(0)["images"]),
              std::vector<std::string>{"technique-bg-1"});
    EXPECT_TRUE(placeholder["policy"].is_null());
  }
  std::vector<std::string> expected;
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 1})
    expected.push_back("technique-bg-" + std::to_string(n));
  EXPECT_EQ(seen, expected);
  // The counter holds the number of the background last drawn, so after the tenth timeline it is
  // back at 1, not at 10.
  EXPECT_EQ(counter(), 1);
}

// Without --groups the extension reads the suite the inherited APP_GROUPS_DIR names; --groups
// still wins over it.
TEST_F(WidgetHost, TheInheritedGroupsFolderReachesTheExtension) {
  storeTechniques(kOneTechnique);
  // Goes past `host` so that the arguments and the added environment are exactly the ones written
  // here.
  auto inherited = runProgram({WIDGETHOST, "timeline", "TovelWidgets"}, "",
                              {{"APP_GROUPS_DIR", groups_.string()}});
  EXPECT_EQ(inherited.exitStatus, 0) << inherited.standardError;
  EXPECT_NE(inherited.standardOutput.find("Breathe out slowly."), std::string::npos)
      << inherited.standardOutput;
  // The test stores nothing under this folder, so zero entries prove that the option was followed.
  // Had the environment won, the record stored above would have given one entry.
  const fs::path elsewhere = groups_ / "elsewhere";
  auto given = runProgram({WIDGETHOST, "--groups", elsewhere.string(), "timeline", "TovelWidgets"},
                          "", {{"APP_GROUPS_DIR", groups_.string()}});
  EXPECT_EQ(given.exitStatus, 0) << given.standardError;
  EXPECT_NE(given.standardOutput.find(": 0 entries"), std::string::npos) << given.standardOutput;
}

// A span past the calendar's last date runs to that date: after the last three-hour reload the
// provider's fallback asks for one at once, which the phone's pacing makes every five minutes.
// What falls past it is said, in whole hours after the ones the span reached.
TEST_F(WidgetHost, ASimulationPastTheCalendarsEndRunsToItAndSaysWhatItLeftOut) {
  auto run =
      host({"--now", "9999-12-31T20:00:00Z", "simulate", "EmotionResolverWidget", "--hours", "5"});
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_NE(run.standardOutput.find("\n9999-12-31T23:55:00.000Z  images: "), std::string::npos);
  // The 13 reloads are one at 20:00 and twelve from 23:00 to 23:55, five minutes apart. Five hours
  // from 20:00 reach 01:00, one hour beyond midnight, hence the last 1 h.
  EXPECT_TRUE(run.standardOutput.ends_with(
      "\nreloads 9999-12-31: 13 of 70\nnot simulated: the last 1 h of the 5 hours, which fall "
      "past the calendar's end at 9999-12-31T23:59:59.999Z\n"))
      << run.standardOutput;

  struct Case {
    const char* now;
    const char* hours;
    std::int64_t notSimulated;  // seconds; -1: the span ends with the calendar or before
  };
  // The excess is counted from midnight and rounded up to whole seconds. From 20:00 four of the
  // 100000 hours fit, which leaves 99996. From 23:00 one hour ends exactly at midnight and nothing
  // is cut; starting a millisecond later puts one millisecond beyond it, reported as 1 second.
  for (const Case& c :
       {Case{"9999-12-31T20:00:00Z", "100000", 99996 * 3600}, Case{"9999-12-31T23:00:00Z", "1", -1},
        Case{"9999-12-31T23:00:00.001Z", "1", 1}, Case{"2024-05-01T09:00:00Z", "24", -1}}) {
    SCOPED_TRACE(std::string(c.now) + " " + c.hours);
    auto report = json({"--now", c.now, "simulate", "EmotionResolverWidget", "--hours", c.hours});
    simdjson::dom::element cut = report["notSimulated"];
    if (c.notSimulated < 0) {
      EXPECT_TRUE(cut.is_null());
      continue;
    }
    EXPECT_EQ(std::int64_t(cut["seconds"]), c.notSimulated);
    EXPECT_EQ(std::string_view(cut["after"]), "9999-12-31T23:59:59.999Z");
  }
}

// Three hours after 22:30 there is no date left, so the reload is asked for at the current time.
// Both dates must agree to the millisecond, which a clock that ran on between the entry and the
// policy could not promise.
TEST_F(WidgetHost, TheClockStaysFixedWhenNoReloadDateExists) {
  auto reply = json({"--now", "9999-12-31T22:30:00Z", "timeline", "EmotionResolverWidget"});
  EXPECT_EQ(std::string_view(reply["entries"].at(0)["date"]), "9999-12-31T22:30:00.000Z");
  EXPECT_EQ(std::string_view(reply["policy"]["after"]), "9999-12-31T22:30:00.000Z");
}

TEST_F(WidgetHost, TreeAndPlainOutputsShowTheView) {
  auto tree = host({"snapshot", "EmotionResolverWidget", "--tree"});
  EXPECT_EQ(tree.exitStatus, 0);
  EXPECT_TRUE(
      tree.standardOutput.starts_with("widgetURL url=\"tovel-app://open?emotionResolverTool="));
  // The newlines and the four spaces belong to the check: the ZStack must stand on a line of its
  // own at that depth.
  EXPECT_NE(tree.standardOutput.find("\n    ZStack alignment=\"center\"\n"), std::string::npos);

  auto plain = host({"snapshot", "EmotionResolverWidget"});
  EXPECT_EQ(plain.exitStatus, 0);
  // With no options given, the family is systemSmall and the OS 18.0.
  EXPECT_TRUE(
      plain.standardOutput.starts_with("EmotionResolverWidget snapshot, systemSmall, OS 18.0"));
}

// The order of the three commands matters, because the counter runs on through them: `render`
// takes background 1, the four timelines of `simulate` take 2 to 5, and `gallery` must leave the
// counter at 5.
TEST_F(WidgetHost, DrawsOneEntryASimulatedDayAndTheGallery) {
  storeTechniques(kOneTechnique);
  const fs::path picture = groups_ / "medium.png";
  auto render = host({"render", "TovelWidgets", "--family", "medium", "--out", picture.string()});
  EXPECT_EQ(render.exitStatus, 0) << render.standardError;
  // Compared whole, so any note added to the line would fail here.
  EXPECT_EQ(render.standardOutput,
            picture.string() + " 1014x474 px, tap URL tovel-technique-widget://7\n");
  EXPECT_TRUE(fs::is_regular_file(picture));

  // Every three hours from 09:00 up to 18:00: four timelines, four pictures, the counter on.
  auto simulate = host({"--now", "2024-05-01T09:00:00Z", "simulate", "TovelWidgets", "--hours", "9",
                        "--out", (groups_ / "day").string()});
  EXPECT_EQ(simulate.exitStatus, 0) << simulate.standardError;
  std::vector<std::string> lines;
  std::istringstream stream(simulate.standardOutput);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  // Four reload lines and the summary. Both ends of the nine hours count: 09:00, 12:00, 15:00 and
  // 18:00.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines.back(), "reloads 2024-05-01: 4 of 70");
  EXPECT_TRUE(lines[0].starts_with("2024-05-01T09:00:00.000Z  images: technique-bg-2")) << lines[0];
  EXPECT_TRUE(lines[3].starts_with("2024-05-01T18:00:00.000Z  images: technique-bg-5")) << lines[3];
  // Pictures are numbered from 1, so this is the one of 18:00.
  EXPECT_TRUE(fs::is_regular_file(groups_ / "day" / "4-TovelWidgets.png"));

  auto gallery = host({"gallery", "--out", (groups_ / "gallery").string()});
  EXPECT_EQ(gallery.exitStatus, 0) << gallery.standardError;
  const std::string& said = gallery.standardError;
  // If the notice is missing, `notice + 1` wraps round to 0 and the second search covers the whole
  // text again, so it finds nothing and only the first check fails.
  const auto notice = said.find("is drawn with the bundle's font");
  EXPECT_NE(notice, std::string::npos);
  EXPECT_EQ(said.find("is drawn with the bundle's font", notice + 1), std::string::npos)
      << "the same notice for every picture: " << said;
  std::size_t pictures = 0;
  for (const auto& file : fs::directory_iterator(groups_ / "gallery"))
    pictures += file.path().extension() == ".png";
  // Widgets times families, in full color on OS 16, 17 and 18, and accented on 18 only, light
  // and dark; a picture the same as its left neighbour's is written once.
  EXPECT_GE(pictures, 2u * 2 * 2 * 2);
  EXPECT_LE(pictures, 2u * 2 * (3 + 1) * 2);
  const fs::path accented = "snapshot-TovelWidgets-systemSmall-18.0-accented-393x852.png";
  EXPECT_TRUE(fs::is_regular_file(groups_ / "gallery" / accented));
  EXPECT_FALSE(fs::exists(groups_ / "gallery" /
                          "snapshot-TovelWidgets-systemSmall-17.0-accented-393x852.png"));
  const std::string html = fileBytes(groups_ / "gallery" / "index.html");
  // The link is not that of the record stored above, which ends in 7: this snapshot does not show
  // what the suite holds.
  EXPECT_NE(
      html.find(
          R"(<a href="tovel-technique-widget://2"><img src="snapshot-TovelWidgets-systemSmall-16.0-fullColor-393x852.png")"),
      std::string::npos);
  // Each picture is either in a file of its own or said to be its left neighbour's, never both.
  std::size_t repeats = 0;
  for (auto at = html.find("Same picture as"); at != std::string::npos;
       at = html.find("Same picture as", at + 1))
    ++repeats;
  // All 32 places must be accounted for, for instance by 26 files and 6 repeats.
  EXPECT_EQ(pictures + repeats, 2u * 2 * (3 + 1) * 2);
  EXPECT_NE(html.find("Mantra widget"), std::string::npos);
  EXPECT_NE(html.find("One-tap to breathe, reflect, or challenge your thoughts"),
            std::string::npos);
  EXPECT_EQ(counter(), 5);  // the gallery shows snapshots, which leave the counter alone
}

// What a picture shows otherwise than its texts say is on the line that reports it, whether the
// line goes to standard output or, beside PNG bytes there, to standard error.
TEST_F(WidgetHost, APicturesLineSaysWhichTextsAreCutAndWhichCharactersNoFontHas) {
  // The sentence and its space are 33 bytes. Sixty copies make 1980, still under 2000, so one more
  // is added and the text ends at 2013 bytes, the number in the expected note.
  std::string long2000;
  while (long2000.size() < 2000) long2000 += "Breathe in slowly and let it go. ";
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> notes;  // after the line's own, in order
  };
  // The glyph note lists its characters in the order of the text, U+E000 before U+0378, not by
  // their numbers.
  const Case cases[] = {
      {"fits", "Breathe out slowly.", {}},
      {"cut short",
       long2000,
       {R"(the text "Breathe in slowly and let it go. Breathe..." (2013 bytes) is cut short)"}},
      {"no glyph",
       "Calm \uE000 and \u0378",
       {"no font has a glyph for U+E000, U+0378: the phone draws each as a box"}},
  };
  struct Command {
    std::vector<std::string> arguments;
    bool onError;           // the line is on standard error
    std::string lineStart;  // what the picture's line starts with
  };
  const fs::path picture = groups_ / "picture.png";
  // `--out -` sends the picture to standard output, so the line moves to standard error. A
  // simulation of 0 hours still makes the reload at its start, which gives one picture and one
  // line.
  const Command commands[] = {
      {{"render", "TovelWidgets", "--out", picture.string()}, false, picture.string() + " "},
      {{"render", "TovelWidgets", "--out", "-"}, true, "- "},
      {{"--now", "2024-05-01T09:00:00Z", "simulate", "TovelWidgets", "--hours", "0", "--out",
        (groups_ / "day").string()},
       false,
       "2024-05-01T09:00:00.000Z  images: "}};
  for (const Case& c : cases) {
    // The text goes into the JSON unescaped, so a case may hold no quote, backslash or control
    // character.
    storeTechniques(R"([{"id": "1", "text": ")" + c.text +
                    R"(", "color": "#CDF1FF", "url": "tovel-technique-widget://1"}])");
    for (const auto& [arguments, onError, lineStart] : commands) {
      SCOPED_TRACE(std::string(c.name) + ", " + lineStart);
      auto run = host(arguments);
      ASSERT_EQ(run.exitStatus, 0) << run.standardError;
      const std::string& said = onError ? run.standardError : run.standardOutput;
      const auto start = said.find(lineStart);
      // The first match must open a line; one in the middle of a line would belong to some other
      // text.
      ASSERT_TRUE(start == 0 || (start != std::string::npos && said[start - 1] == '\n')) << said;
      // If no newline follows, `find` gives npos and the count is so large that substr takes
      // everything up to the end.
      const std::string line = said.substr(start, said.find('\n', start) - start);
      std::string notes;
      for (const auto& note : c.notes) notes += "; " + note;
      ASSERT_TRUE(line.ends_with(notes)) << line;
      // Needed beside the check above: for `fits` the expected ending is empty and any line ends
      // with it, so only this search shows that no note was added.
      EXPECT_EQ(line.substr(0, line.size() - notes.size()).find("; "), std::string::npos)
          << "no other note: " << line;
    }
  }
}

// Which font stood in for the one a view asks for holds for every picture of the bundle: it is
// said once, after everything else, and each picture's JSON report keeps it.
TEST_F(WidgetHost, TheFontThatStoodInIsSaidOnceAtTheEnd) {
  storeTechniques(kOneTechnique);
  const std::string notice = R"(widgethost: the font "EuclidCircularB-Medium" is drawn with )"
                             R"(the bundle's font "Inter")";
  // The simulation draws at 09:00, 12:00, 15:00 and 18:00, so a notice tied to each picture would
  // appear four times.
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"render", "TovelWidgets", "--out", "-"},
        {"--now", "2024-05-01T09:00:00Z", "simulate", "TovelWidgets", "--hours", "9", "--out",
         (groups_ / "day").string()}}) {
    SCOPED_TRACE(command.front());
    auto run = host(command);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_TRUE(run.standardError.ends_with(notice + "\n")) << run.standardError;
    EXPECT_EQ(run.standardError.find(notice), run.standardError.rfind(notice)) << run.standardError;
  }
  auto report = json({"render", "TovelWidgets", "--out", (groups_ / "picture.png").string()});
  const auto warnings = texts(report["warnings"]);
  // The report holds the notice without the program's name, so that prefix is cut off before the
  // search.
  EXPECT_NE(std::ranges::find(warnings, notice.substr(std::string("widgethost: ").size())),
            warnings.end());
}

TEST_F(WidgetHost, BadUsageIsExitStatusTwoWithAOneLineReason) {
  // Several of these are close to valid calls: `tovelwidgets` differs from a real kind in case
  // alone, `--json` and `--tree` are refused only together, and `accented` is refused on 17.0. The
  // empty list is a call without a command.
  const std::vector<std::vector<std::string>> cases = {
      {"timeline", "NoSuchWidget"},
      {"timeline", "tovelwidgets"},
      {"timeline", "TovelWidgets", "--family", "systemLarge"},
      {"snapshot", "EmotionResolverWidget", "--family", "accessoryInline"},
      {"timeline", "TovelWidgets", "--family", "huge"},
      {"timeline", "TovelWidgets", "--json", "--tree"},
      {"--os", "seventeen", "widgets"},
      {"--os", "15.9", "widgets"},
      {"--os", "0.0", "timeline", "TovelWidgets"},
      {"--now", "2024-13-01T00:00:00Z", "widgets"},
      {"widgets", "--colour"},
      {"reload"},
      {"render", "TovelWidgets"},
      {"render", "TovelWidgets", "--mode", "sepia", "--out", "x.png"},
      {"--os", "17.0", "render", "TovelWidgets", "--mode", "accented", "--out", "x.png"},
      {"--device", "brick", "render", "TovelWidgets", "--out", "x.png"},
      {},
  };
  for (const auto& arguments : cases) {
    auto run = host(arguments);
    // Set after the run, since the message itself tells the cases apart.
    SCOPED_TRACE(run.standardError);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_TRUE(run.standardError.starts_with("widgethost: "));
    // The first newline is also the last character, so the reason is exactly one line.
    EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1);
    EXPECT_EQ(run.standardOutput, "");
  }
}

TEST_F(WidgetHost, EveryCommandHasHelp) {
  for (std::vector<std::string> command : {std::vector<std::string>{},
                                           {"widgets"},
                                           {"placeholder"},
                                           {"snapshot"},
                                           {"timeline"},
                                           {"render"},
                                           {"simulate"},
                                           {"gallery"},
                                           {"record"},
                                           {"verify"}}) {
    // Help must win over missing arguments: `render` alone is bad usage, but with this flag it
    // exits with 0.
    command.emplace_back("--help");
    auto run = host(command);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.standardOutput.find("Usage:"), std::string::npos);
  }
}

}  // namespace
}  // namespace tests

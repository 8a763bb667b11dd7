/*
 * Runs the real host program, and once its companion, with many command lines and checks exit
 * status, standard output and standard error. Tables of mistakes are matched against the one line
 * of error each must give, and overlong values must be echoed cut short. Other tests compare whole
 * outputs of two runs, such as the same instant written in two ways. Where a run needs saved data,
 * the test stores it first, since without a suite the program adds a notice to standard error.
 */
#include <gtest/gtest.h>
#include <simdjson.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/ProgramSuite.h"
#include "tests/support/RunProgram.h"

// The host's command line as a newcomer meets it: what it accepts is listed, and each mistake
// is named with what would have been right.
namespace tests {
namespace {

namespace fs = std::filesystem;

// One stored record is enough for the tests here: it creates the suite, so the notice about
// missing data stays away.
const char* const kOneTechnique = R"([{"id": "7", "text": "Breathe out slowly.",
  "color": "#CDF1FF", "url": "tovel-technique-widget://7"}])";

class CommandLine : public ProgramSuite {};

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(CommandLine, EachMistakeIsOneLineNamingWhatIsRightAndExitStatusTwo) {
  struct Case {
    std::vector<std::string> arguments;
    // A part of the line is enough, so long lists of commands or values can be cut off in the
    // table.
    std::string reason;  // what the line must say
  };
  const Case cases[] = {
      {{}, "widgethost: give a command (commands: widgets, placeholder, snapshot, timeline,"},
      {{"rendr", "TovelWidgets"}, R"(no command "rendr"; did you mean "render"? (commands: )"},
      {{"Timeline", "TovelWidgets"}, R"(did you mean "timeline"?)"},
      {{"snap", "TovelWidgets"}, R"(did you mean "snapshot"?)"},
      {{"reload"}, R"(no command "reload"; did you mean "record"? (commands: )"},
      {{"--colour"}, R"(no option "--colour" before the command; give a command (commands: )"},
      {{"widgets", "--colour"}, "--colour"},
      {{"timeline", "TovelWidgets", "--famly", "medium"},
       R"(no option "--famly"; did you mean "--family"?)"},
      {{"--local", "de", "widgets"}, R"(no option "--local"; did you mean "--locale"?)"},
      {{"render", "--preview", "SOSWidgt", "--out", "x.png"},
       R"(no preview named "SOSWidgt"; did you mean "SOSWidget"? (the extension declares )"},
      {{"timeline", "TovelWidgets", "--family", "meduim"},
       R"(--family: no "meduim"; did you mean "medium"? (one of systemSmall, systemMedium,)"},
      {{"timeline", "TovelWidgets", "--family", "huge"},
       R"(--family: no "huge" (one of systemSmall, systemMedium, systemLarge, systemExtraLarge, )"
       "accessoryCircular, accessoryRectangular, accessoryInline; also small, medium, large, "
       "extraLarge)"},
      {{"render", "TovelWidgets", "--request", "snap", "--out", "x.png"},
       R"(--request: no "snap"; did you mean "snapshot"? (one of placeholder, snapshot, )"
       "timeline)"},
      {{"render", "TovelWidgets", "--mode", "sepia", "--out", "x.png"},
       R"(--mode: no "sepia" (one of fullColor, accented))"},
      {{"--device", "393x85", "widgets"},
       R"(--device: no "393x85"; did you mean "393x852"? (one of 393x852, 390x844,)"},
      {{"--now", "2026-12-18T09:00:00+25:00", "widgets"},
       R"(--now: "2026-12-18T09:00:00+25:00" is no ISO-8601 instant with Z or an offset, such )"
       "as 2026-12-18T09:00:00Z"},
      {{"--now", "2026-12-18T09:00:00.5", "widgets"},
       R"(--now: "2026-12-18T09:00:00.5" has no zone: end it in Z for UTC or in an offset, as )"
       "in 2026-12-18T09:00:00.5Z or 2026-12-18T09:00:00.5+01:00"},
      {{"--now", "", "widgets"}, "--now: the value is empty"},
      {{"--seed", "", "widgets"}, "--seed: the value is empty"},
      {{"--locale", "", "widgets"}, "--locale: the value is empty"},
      {{"--device", "", "widgets"}, "--device: no \"\""},
      {{"--groups", "", "widgets"}, "--groups: the value is empty"},
      {{"render", "TovelWidgets", "--out", ""}, "--out: the value is empty"},
      // PNG bytes and a JSON report cannot share one standard output.
      {{"render", "TovelWidgets", "--out", "-", "--json"},
       "render: --out - writes the PNG to standard output, where --json would print its report "
       "too; give --out a file, or leave out --json"},
      {{"--os", "seventeen", "widgets"}, R"(--os: "seventeen" is no version X.Y)"},
      {{"timeline", "NoSuchWidget"}, R"(no widget of kind "NoSuchWidget" (the bundle has )"},
      {{"timeline", "tovelwidget"},
       R"(no widget of kind "tovelwidget"; did you mean "TovelWidgets"? (the bundle has )"},
      {{"timeline", "TovelWidgets", "--family", "large"},
       "TovelWidgets does not support the family systemLarge (it supports systemSmall, "
       "systemMedium)"},
      {{"simulate", "TovelWidgets", "--hours", "-1"}, "--hours: a number of hours from 0 on"},
  };
  for (const Case& c : cases) {
    auto run = host(c.arguments);
    SCOPED_TRACE(run.standardError);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_TRUE(run.standardError.starts_with("widgethost: "));
    // Looks for the reason anywhere in the line, since the program's name and at times an option
    // stand before it.
    EXPECT_NE(run.standardError.find(c.reason), std::string::npos) << c.reason;
    // The first line break must be the last character, which makes the message exactly one line.
    // An empty error would pass here, as both sides would then wrap to npos; the check of the
    // prefix above rules that out.
    EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1);
    EXPECT_EQ(run.standardOutput, "");
  }
}

// A runaway value, pasted by mistake or made by a script, is echoed as its start and its size.
TEST_F(CommandLine, ALongValueIsEchoedCutShort) {
  const std::string value(100'000, 'x');
  // An absolute path whose last part is the long value, for the options that take a file or
  // folder.
  const std::string path = "/no/such/folder/" + value;
  struct Case {
    std::vector<std::string> arguments;
    // Values that are refused as bad usage give 2; a path that cannot be opened or written gives
    // 1.
    int exitStatus;
  };
  const Case cases[] = {
      {{"--device", value, "widgets"}, 2},
      {{"--os", value, "widgets"}, 2},
      {{"--now", value, "widgets"}, 2},
      {{"--seed", value, "widgets"}, 2},
      {{"--locale", value, "widgets"}, 2},
      {{"timeline", value}, 2},
      {{"render", "TovelWidgets", "--tint", value, "--out", "x.png"}, 2},
      {{"render", "--preview", value, "--out", "x.png"}, 2},
      {{"--extension", path, "widgets"}, 1},
      {{"render", "TovelWidgets", "--out", path}, 1},
      {{"simulate", "TovelWidgets", "--hours", "1", "--out", path}, 1},
  };
  auto expectCut = [](const ProgramRun& run, int exitStatus) {
    // The trace itself is cut to 200 characters, so that a failure does not print the 100,000
    // bytes it complains about.
    SCOPED_TRACE(run.standardError.substr(0, 200));
    EXPECT_EQ(run.exitStatus, exitStatus);
    EXPECT_LT(run.standardError.size(), 1000u) << "of a value of 100,000 bytes";
    // The end of the kept start must be followed by dots, and the size must come after that point.
    // If the dots are missing, the search from npos finds nothing either and fails without harm.
    const auto cut = run.standardError.find("xxx...");
    EXPECT_NE(cut, std::string::npos);
    EXPECT_NE(run.standardError.find(" bytes)", cut), std::string::npos);
    EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1);
  };
  // Must come before the loop: a notice about missing data would add a second line to the error
  // and break the check for a single line.
  storeTechniques(kOneTechnique);
  for (const Case& c : cases) expectCut(host(c.arguments), c.exitStatus);
  // A groups folder that is not there is only a notice, which names it cut short too.
  expectCut(runProgram({WIDGETHOST, "--groups", path, "timeline", "TovelWidgets"}), 0);
}

// Looks for the lists of accepted values in the help text, so a user can learn them without first
// making a mistake.
TEST_F(CommandLine, HelpListsTheValuesEachOptionTakes) {
  auto global = host({"--help"});
  EXPECT_EQ(global.exitStatus, 0);
  EXPECT_NE(global.standardOutput.find("393x852, 390x844, 430x932, 414x896, 375x667"),
            std::string::npos);
  EXPECT_NE(global.standardOutput.find("2026-12-18T10:00:00+01:00"), std::string::npos);
  EXPECT_NE(global.standardOutput.find("devices"), std::string::npos);
  auto render = host({"render", "--help"});
  EXPECT_EQ(render.exitStatus, 0);
  for (const char* listed : {"systemSmall, systemMedium, systemLarge", "also small, medium",
                             "placeholder, snapshot, timeline (default timeline)",
                             "fullColor, accented (default fullColor)",
                             "- for standard output, which --json then cannot share"})
    EXPECT_NE(render.standardOutput.find(listed), std::string::npos) << listed;
}

// Compares the two programs with each other instead of with a fixed number, so the test need not
// change with a new version.
TEST_F(CommandLine, BothProgramsPrintTheOneVersion) {
  // The local variable hides the fixture's method of the same name, hence this->host; the same
  // goes for defaults below.
  auto host = this->host({"--version"});
  auto defaults = this->defaults({"--version"});
  ASSERT_EQ(host.exitStatus, 0);
  ASSERT_EQ(defaults.exitStatus, 0);
  ASSERT_TRUE(host.standardOutput.starts_with("widgethost "));
  ASSERT_TRUE(defaults.standardOutput.starts_with("defaults "));
  // The program names differ, so each is cut off with its space; what is left is the version and
  // the line break.
  EXPECT_EQ(host.standardOutput.substr(std::string("widgethost ").size()),
            defaults.standardOutput.substr(std::string("defaults ").size()));
}

TEST_F(CommandLine, DevicesListsEveryProfileWithItsSizesAndScale) {
  auto run = host({"devices", "--json"});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  // The parser owns the memory that the array and its elements point into, so it has to live until
  // the last use of devices.
  simdjson::dom::parser parser;
  simdjson::dom::array devices = parser.parse(run.standardOutput).get_array();
  std::size_t defaults = 0;
  for (simdjson::dom::element device : devices) {
    EXPECT_GT(double(device["scale"]), 1.0);
    EXPECT_GT(double(device["families"]["systemMedium"]["width"]),
              double(device["families"]["systemSmall"]["width"]));
    // Counted as well as named, so that neither a list without a default nor one with two can
    // pass.
    if (bool(device["default"])) {
      ++defaults;
      EXPECT_EQ(std::string_view(device["name"]), "393x852");
    }
  }
  EXPECT_EQ(defaults, 1u);
  auto text = host({"devices"});
  // The plain listing has one line for each device of the JSON list, so the two forms are checked
  // against each other.
  EXPECT_EQ(occurrences(text.standardOutput, "\n"), devices.size());
  EXPECT_NE(text.standardOutput.find("393x852  scale 3  systemSmall 158x158  systemMedium 338x158"),
            std::string::npos);
}

// 09:00 at an offset of +01:00 is 08:00 in UTC, so both runs must print the same bytes, with the
// date written in Z.
TEST_F(CommandLine, AnInstantWithAnOffsetIsTheInstantItNames) {
  storeTechniques(kOneTechnique);
  storeCounter(1);
  auto offset =
      host({"--now", "2026-12-18T09:00:00.250+01:00", "timeline", "TovelWidgets", "--json"});
  // The counter is put back to 1 so that the second run starts from the same stored state as the
  // first; otherwise a difference could come from the counter and not from the time.
  storeCounter(1);
  auto utc = host({"--now", "2026-12-18T08:00:00.250Z", "timeline", "TovelWidgets", "--json"});
  ASSERT_EQ(offset.exitStatus, 0) << offset.standardError;
  EXPECT_EQ(offset.standardOutput, utc.standardOutput);
  EXPECT_NE(utc.standardOutput.find(R"("date":"2026-12-18T08:00:00.250Z")"), std::string::npos);
}

TEST_F(CommandLine, AMissingSuiteIsNamedWhileTheWidgetsShowWhatThePhoneShows) {
  const fs::path missing = groups_ / "gruops";
  // The path in the message is the groups folder, then the app group, then the database file; the
  // expected text is built the same way.
  const std::string suite = missing.string() + "/" + kGroup + "/defaults.sqlite3";
  // The program is run directly here, with a groups folder of the test's own choosing.
  auto noFolder =
      runProgram({WIDGETHOST, "--groups", missing.string(), "timeline", "TovelWidgets"});
  EXPECT_EQ(noFolder.exitStatus, 0);
  EXPECT_NE(noFolder.standardOutput.find("0 entries"), std::string::npos);
  // The whole text is compared, which also proves that nothing else was written. A missing folder
  // is a notice and not an error: the exit status stays 0 and the timeline has 0 entries.
  EXPECT_EQ(noFolder.standardError, "widgethost: the groups folder " + missing.string() +
                                        " does not exist (looked for the suite " + suite +
                                        "); the extension sees no saved data\n");
  // Looking for the suite must not create the folder, or a mistyped path would be reported once
  // and then pass unnoticed.
  EXPECT_FALSE(fs::exists(missing));

  // A groups path that is a file is no missing folder.
  std::ofstream(groups_ / "file") << "not a folder";
  auto file =
      runProgram({WIDGETHOST, "--groups", (groups_ / "file").string(), "timeline", "TovelWidgets"});
  EXPECT_EQ(file.exitStatus, 0);
  // The suite's path leads through a regular file here, so the notice says that this is not a
  // folder instead of that it does not exist.
  EXPECT_EQ(file.standardError, "widgethost: cannot look for the suite " +
                                    (groups_ / "file").string() + "/" + kGroup +
                                    "/defaults.sqlite3: " + (groups_ / "file").string() +
                                    " is not a folder; the extension sees no saved data\n");

  // The folder named by the environment, with no suite of the app group in it.
  auto noSuite = runProgram({WIDGETHOST, "snapshot", "TovelWidgets"}, "",
                            {{"APP_GROUPS_DIR", groups_.string()}});
  EXPECT_EQ(noSuite.exitStatus, 0);
  EXPECT_NE(noSuite.standardError.find("no suite " + kGroup + " in the groups folder " +
                                       groups_.string()),
            std::string::npos)
      << noSuite.standardError;

  // The counterpart of the cases above: with a suite in place, standard error must be empty.
  storeTechniques(kOneTechnique);
  auto present = host({"timeline", "TovelWidgets"});
  EXPECT_EQ(present.exitStatus, 0);
  EXPECT_EQ(present.standardError, "");
}

// Runs each command twice, once with standard error on a terminal and once without. Progress must
// show in the first run and leave no trace in the second, while the command's own output has the
// same lines in both. The totals follow from four settings of OS and mode times four pairs of
// widget and family, 16 pictures, which light and dark double to 32 for the gallery.
TEST_F(CommandLine, ProgressShowsOnATerminalOnly) {
  storeTechniques(kOneTechnique);
  struct Case {
    std::vector<std::string> arguments;
    std::string label;
    int total;  // pictures
  };
  // Shared by two rows whose order matters: record writes the set and verify then reads it.
  const std::string set = (groups_ / "set").string();
  // Widgets times families: on OS 16, 17 and 18 in full color and on 18 accented, which the
  // gallery shows light and dark.
  const Case cases[] = {
      {{"gallery", "--out", (groups_ / "gallery").string()}, "gallery", 32},
      {{"record", set}, "record", 16},
      {{"verify", set}, "verify", 16},
  };
  for (const auto& [arguments, label, total] : cases) {
    auto onTerminal = hostWithErrorOnTerminal(arguments);
    ASSERT_EQ(onTerminal.exitStatus, 0) << arguments[0] << onTerminal.standardError;
    const std::string& shown = onTerminal.standardError;
    // The count shows once every OS has said how many pictures it has, which on a loaded
    // machine may be after the first few are drawn.
    const std::regex count(label + ": ([0-9]+) of " + std::to_string(total) + " pictures\r");
    // Holds the numbers in the order they were shown, for instance 3, 7, 16 out of 16.
    std::vector<int> counts;
    for (std::sregex_iterator at(shown.begin(), shown.end(), count), end; at != end; ++at)
      counts.push_back(std::stoi((*at)[1]));
    // Has to stop the test, because front() on an empty vector would be undefined.
    ASSERT_FALSE(counts.empty()) << shown;
    // A first count below the total shows that progress appeared while there was still work to do,
    // not just at the end.
    EXPECT_LT(counts.front(), total) << shown;
    // The count may stand still but not go back, since is_sorted accepts equal neighbours.
    EXPECT_TRUE(std::ranges::is_sorted(counts)) << shown;
    // The line after the last is taken away, so the terminal is left as it was.
    const std::string last =
        label + ": " + std::to_string(total) + " of " + std::to_string(total) + " pictures\r\033[K";
    // The carriage return goes back to the start of the line and the sequence after it erases that
    // line.
    EXPECT_NE(shown.find(last), std::string::npos) << shown;
    // The warnings printed while the count shows each start a line of their own.
    for (auto at = shown.find(" pictures"); at != std::string::npos;
         at = shown.find(" pictures", at + 1))
      EXPECT_EQ(shown.substr(at, 10), " pictures\r") << shown;

    // The same arguments again, so the command meets the files its first run left behind.
    auto quiet = host(arguments);
    ASSERT_EQ(quiet.exitStatus, 0) << arguments[0];
    EXPECT_EQ(quiet.standardError.find("pictures"), std::string::npos) << quiet.standardError;
    // A carriage return would betray a progress line even if its wording had changed.
    EXPECT_EQ(quiet.standardError.find('\r'), std::string::npos);
    // Each line of the command's own is whole beside the progress, wherever the pictures end.
    auto lines = [](std::string output) {
      // Splits a copy of the output at its line breaks and sorts the lines, so "b" before "a"
      // equals "a" before "b". Text after the last line break is dropped.
      std::vector<std::string> sorted;
      for (std::size_t at; (at = output.find('\n')) != std::string::npos; output.erase(0, at + 1))
        sorted.push_back(output.substr(0, at));
      std::ranges::sort(sorted);
      return sorted;
    };
    // Pictures may finish in a different order from run to run, so the lines are compared as a
    // sorted list; a line torn apart by progress output would still show as a difference.
    EXPECT_EQ(lines(quiet.standardOutput), lines(onTerminal.standardOutput)) << arguments[0];
  }

  // This command counts hours instead of pictures, so it stands outside the table; 9 hours must
  // end in "9 of 9".
  auto simulate = hostWithErrorOnTerminal(
      {"--now", "2024-05-01T09:00:00Z", "simulate", "TovelWidgets", "--hours", "9"});
  ASSERT_EQ(simulate.exitStatus, 0);
  EXPECT_NE(simulate.standardError.find("simulate: 9 of 9 hours"), std::string::npos)
      << simulate.standardError;
}

}  // namespace
}  // namespace tests

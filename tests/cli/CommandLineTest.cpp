/*
 * Runs a small made-up program through the command-line library and checks what its commands saw,
 * what was printed and the exit status. Three commands declare their options into their own fields
 * and, when run, write those fields into one line of text. A single helper resets the global
 * options, builds the argument array, captures both output streams and returns the result. The
 * tests are then mostly tables of words and the text expected for them, covering accepted input,
 * refused input, help and version.
 */
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Command.h"

namespace tests {
namespace {

// What the chosen command saw, written out so that one text compares a whole parse.
struct Seen {
  std::string summary;
};

struct Globals {
  std::optional<std::string> groups;
  std::int64_t seed = 0;
  std::string device = "phone";
};
// The global options are bound to this object by reference and the render command reads it while
// running, so it is shared state between parses and must be reset before each.
Globals globals;

std::string shown(const std::optional<std::string>& text) {
  return text ? *text : "-";
}

// A group of options that a command takes over by passing on its own Options, as the render
// command does in its declare().
struct OutputForm {
  bool json = false;
  void declare(cli::Options& options) { options.flag("--json", json, "Print JSON"); }
};

struct RenderCommand {
  std::optional<std::string> kind;
  std::string out;
  std::string family = "systemSmall";
  bool tree = false;
  int entry = 1;
  std::optional<std::string> preview;
  OutputForm form;

  void declare(cli::Options& options) {
    options.positional("KIND", kind, "The widget's kind");
    options.text("--out", out, "The PNG file").typeName("FILE").required();
    // The second list holds short forms that are accepted as well. The word is stored as typed:
    // "small" gives family=small in the summary, not systemSmall.
    options.choice("--family", family,
                   cli::Choices({"systemSmall", "systemMedium", "systemLarge"}, {"small", "large"}),
                   "FAMILY", "The widget family");
    // The local handle has the same name as the field it fills, hence this->preview. The handle is
    // what --entry needs to name its relation: --entry without --preview is refused.
    auto preview = options.text("--preview", this->preview, "A preview instead");
    options.number("--entry", entry, 1, 99, "Which entry").needs(preview);
    auto tree = options.flag("--tree", this->tree, "Print a tree");
    form.declare(options);
    // Declared after both: a relation may name an option declared before it, either way round.
    tree.excludes(options.flag("--text", textOnly, "Print text"));
  }
  // Fields left alone by the parse show their defaults, so a row of the table also proves which
  // options were not touched. The preview and the tree and text flags are not part of the summary.
  cli::ExitStatus run(Seen& seen) const {
    seen.summary = "render " + shown(kind) + " out=" + out + " family=" + family +
                   " entry=" + std::to_string(entry) + " json=" + std::to_string(form.json) +
                   " groups=" + shown(globals.groups) + " seed=" + std::to_string(globals.seed) +
                   " device=" + globals.device;
    return cli::ExitStatus::success;
  }
  bool textOnly = false;
};

struct CheckCommand {
  bool merge = false;
  std::vector<std::string> files;
  void declare(cli::Options& options) {
    options.flag("--merge", merge, "Merge the files");
    options.positionals("FILE", files, "Files to check");
  }
  cli::ExitStatus run(Seen& seen) const {
    seen.summary = "check merge=" + std::to_string(merge);
    for (const auto& file : files) seen.summary += " " + file;
    // Without files the command reports failure after it has run, which lets a test tell exit
    // status 1 from the 2 of a refused command line.
    return files.empty() ? cli::ExitStatus::failure : cli::ExitStatus::success;
  }
};

// True for one dash followed by something else, as in -int or -x; false for a lone "-", for "--"
// and for long options such as --json.
bool isTypeFlag(const std::string& word) {
  return word.size() > 1 && word[0] == '-' && word[1] != '-';
}

struct WriteCommand {
  std::string group;
  std::string key;
  std::vector<std::string> value;
  void declare(cli::Options& options) {
    options.positional("GROUP", group, "Group").required();
    options.positional("KEY", key, "Key").required();
    // Once GROUP and KEY are taken, the remaining words are kept as they are: -array --json -x
    // gives three values, and --json is not read as an option there. The predicate lets the first
    // of them begin with a single dash.
    options.rest("VALUE", value, isTypeFlag, "The type and the value");
  }
  cli::ExitStatus run(Seen& seen) const {
    seen.summary = "write " + group + " " + key;
    for (const auto& word : value) seen.summary += " [" + word + "]";
    // Thrown from the running command, this error is expected to end like a parse error, with one
    // line on standard error and exit status 2.
    if (value.empty()) throw cli::UsageError("write needs a value");
    return cli::ExitStatus::success;
  }
};

using TestCommand = cli::Command<Seen>;
// The order of the rows is the order in which the messages list the commands: render, check,
// write.
constexpr TestCommand kCommands[] = {
    TestCommand::of<RenderCommand>("render", "Draw a widget"),
    TestCommand::of<CheckCommand>("check", "Check files"),
    TestCommand::of<WriteCommand>("write", "Store a value"),
};

struct Outcome {
  int status = -1;
  std::string seen;
  std::string out;
  std::string err;
};

// Parses and runs one command line as main would. The words leave out the program's name, which is
// put in front here.
Outcome parsed(const std::vector<std::string>& words) {
  // Must come before the options are declared and parsed; otherwise a --seed given in one case
  // would still be set in the next.
  globals = Globals{};
  cli::CommandLine line("test", "A program to test the command line with.", "test 1.0");
  line.global().text("--groups", globals.groups, "The groups folder").typeName("DIR");
  line.global().number("--seed", globals.seed, 0, 100, "A seed");
  line.global().choice("--device", globals.device, cli::Choices({"phone", "tablet"}), "NAME",
                       "The device");
  // The array borrows the characters of the words, so the words must outlive the run; they do, as
  // the caller holds them.
  std::vector<const char*> argv = {"test"};
  for (const auto& word : words) argv.push_back(word.c_str());
  Seen seen;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Outcome outcome;
  // The callback passes Seen to the chosen command and returns its status. If parsing is refused
  // or help is asked for, the callback is not expected to run and the summary stays empty.
  outcome.status =
      cli::runProgram(line, kCommands, int(argv.size()), argv.data(),
                      [&](const TestCommand&, const cli::Run<Seen>& run) { return run(seen); });
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  outcome.seen = seen.summary;
  return outcome;
}

TEST(CommandLine, RunsTheChosenRowWithItsOwnOptionsAndTheGlobalOnes) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string seen;
  };
  // The tail of the summary when no further option is given; rows that change one of these values
  // spell the tail out in full.
  const std::string defaults = " entry=1 json=0 groups=- seed=0 device=phone";
  const Case cases[] = {
      {{"render", "--out", "a.png"}, 0, "render - out=a.png family=systemSmall" + defaults},
      {{"render", "Kind", "--family", "small", "--out=a", "--json"},
       0,
       "render Kind out=a family=small entry=1 json=1 groups=- seed=0 device=phone"},
      // Global options before the command and after it.
      {{"--groups", "g", "render", "--out", "a", "--seed", "7", "--device", "tablet"},
       0,
       "render - out=a family=systemSmall entry=1 json=0 groups=g seed=7 device=tablet"},
      {{"render", "--out", "a", "--preview", "P", "--entry", "3"},
       0,
       "render - out=a family=systemSmall entry=3 json=0 groups=- seed=0 device=phone"},
      {{"check", "--merge", "a.json", "b.json", "c.json"}, 0, "check merge=1 a.json b.json c.json"},
      {{"check"}, 1, "check merge=0"},
      // The rest is taken as it is; after "--" a key may begin with a dash.
      {{"write", "g", "k", "-array", "--json", "-x", "[a]"},
       0,
       "write g k [-array] [--json] [-x] [[a]]"},
      {{"write", "--groups", "h", "g", "--", "-k", "-int", "--"}, 0, "write g -k [-int] [--]"},
      {{"write", "g", "k", "plain", "-int", "1"}, 0, "write g k [plain] [-int] [1]"},
  };
  for (const Case& c : cases) {
    Outcome outcome = parsed(c.words);
    EXPECT_EQ(outcome.status, c.status) << c.seen << outcome.err;
    EXPECT_EQ(outcome.seen, c.seen);
    EXPECT_EQ(outcome.err, "") << c.seen;
  }
}

TEST(CommandLine, RefusesWhatItCannotFollowInOneLineWithTheNearestName) {
  struct Case {
    std::vector<std::string> words;
    std::string said;
  };
  // The rows cover unknown names with and without a near one, empty values, missing requirements,
  // relations between options and number ranges. In the last row the escape byte must come back as
  // the four printable characters \x1b, so that echoing it cannot control the terminal.
  const Case cases[] = {
      {{}, "test: give a command (commands: render, check, write)\n"},
      {{"rendr"},
       "test: no command \"rendr\"; did you mean \"render\"? (commands: render, check, write)\n"},
      {{"render", "--out", "a", "--famly", "small"},
       "test: no option \"--famly\"; did you mean \"--family\"?\n"},
      {{"render", "--out", "a", "--sed=3"},
       "test: no option \"--sed\"; did you mean \"--seed\"?\n"},
      {{"render", "--out", "a", "--family", "larg"},
       "test: --family: no \"larg\"; did you mean \"large\"? (one of systemSmall, systemMedium, "
       "systemLarge; also small, large)\n"},
      {{"render"}, "test: --out is required\n"},
      {{"render", "--out", ""}, "test: --out: the value is empty\n"},
      {{"--groups", "", "check"}, "test: --groups: the value is empty\n"},
      {{"render", "--out", "a", "--tree", "--text"}, "test: --tree excludes --text\n"},
      {{"render", "--out", "a", "--entry", "2"}, "test: --entry requires --preview\n"},
      {{"render", "--out", "a", "--preview", "P", "--entry", "0"},
       "test: --entry: \"0\" is no whole number from 1 to 99\n"},
      {{"--seed", "1e3", "check"}, "test: --seed: \"1e3\" is no whole number from 0 to 100\n"},
      {{"write", "g"}, "test: KEY is required\n"},
      {{"write", "g", "k"}, "test: write needs a value\n"},
      {{"rendr\x1b[2J"}, "test: no command \"rendr\\x1b[2J\" (commands: render, check, write)\n"},
  };
  // A refusal has to leave standard output empty, so a program reading that output never gets an
  // error message in its place.
  for (const Case& c : cases) {
    Outcome outcome = parsed(c.words);
    EXPECT_EQ(outcome.status, 2) << c.said;
    EXPECT_EQ(outcome.err, c.said);
    EXPECT_EQ(outcome.out, "");
  }
  // A value of 100 KB is echoed as its start and its size.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"render", "--out", "a", "--family", std::string(100000, 'x')},
        std::vector<std::string>{std::string(100000, 'y')},
        std::vector<std::string>{"check", "--" + std::string(99998, 'z')}}) {
    // The overlong word is 100000 bytes in the three cases, the last one counting its two dashes:
    // 2 + 99998. The message must stay under 300 bytes and still give that size.
    Outcome outcome = parsed(words);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_LT(outcome.err.size(), 300u) << outcome.err;
    EXPECT_NE(outcome.err.find("(100000 bytes)"), std::string::npos) << outcome.err;
  }
}

TEST(CommandLine, HelpForTheProgramAndEachCommandAndTheVersion) {
  Outcome program = parsed({"--help"});
  EXPECT_EQ(program.status, 0);
  for (const char* shown : {"A program to test the command line with.", "--groups DIR",
                            "--device NAME", "render", "Draw a widget", "check", "write"})
    EXPECT_NE(program.out.find(shown), std::string::npos) << shown << "\n" << program.out;
  Outcome render = parsed({"render", "--help"});
  EXPECT_EQ(render.status, 0);
  for (const char* shown : {"--out FILE REQUIRED", "KIND", "(default systemSmall)",
                            "systemSmall, systemMedium, systemLarge; also small, large", "--json"})
    EXPECT_NE(render.out.find(shown), std::string::npos) << shown << "\n" << render.out;
  Outcome version = parsed({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "test 1.0\n");
  // The required --out is given, so the command could run; --help must still keep it from running,
  // which leaves the summary empty.
  EXPECT_EQ(parsed({"render", "--out", "a", "--help"}).seen, "");
}

}  // namespace
}  // namespace tests

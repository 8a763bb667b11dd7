#include <gtest/gtest.h>

#include <string>

#include "tests/support/RunProgram.h"

namespace {

using namespace std::chrono_literals;

const std::string kBroken = BROKEN_EXTENSIONS_DIR;

std::vector<std::string> arguments(const std::string& bundle, const std::string& command) {
  std::vector<std::string> args{WIDGETHOST, "--extension", kBroken + "/" + bundle + ".appex",
                                command};
  if (command != "widgets") args.emplace_back("TovelWidgets");
  return args;
}

struct Case {
  const char* bundle;
  const char* reason;
  int timeLimit = 1;  // seconds
};

// Every way an extension can break ends the host within its time limit (1 s here), with one
// line saying what happened and exit status 1. The flood has longer: it is the size of the
// answer that must end it, however slowly a loaded machine moves 32 MiB.
TEST(BrokenExtension, IsAOneLineErrorWithinTheTimeLimit) {
  const Case cases[] = {
      {"ExitsAtOnce", "it exited with status 3"},
      {"Crashes", "closed the connection without answering: it was killed by signal 6"},
      {"NeverAnswers", "did not answer within 1 s"},
      {"PrintsGarbage", "answered something that is not a reply: no JSON object"},
      {"Floods", "answer is longer than 32 MiB", 30},
      {"Missing", "no extension executable at"},
  };
  for (const Case& c : cases) {
    for (const char* command : {"widgets", "timeline"}) {
      auto run = tests::runProgram(arguments(c.bundle, command), "",
                                   {{"WIDGETHOST_TIME_LIMIT", std::to_string(c.timeLimit)}});
      SCOPED_TRACE(std::string(c.bundle) + " " + command + ": " + run.standardError);
      EXPECT_EQ(run.exitStatus, 1);
      EXPECT_TRUE(run.standardError.starts_with("widgethost: "));
      EXPECT_NE(run.standardError.find(c.reason), std::string::npos);
      EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1);
      EXPECT_EQ(run.standardOutput, "");
      EXPECT_LT(run.elapsed, std::chrono::seconds(c.timeLimit) + 3s);
    }
  }
}

// An extension that calls an operation its OS lacks ends, as it would on the phone; the host
// reports the extension's last line, which names the operation and both versions.
TEST(BrokenExtension, ACallTheOSLacksEndsItAndTheHostReportsWhy) {
  auto run = tests::runProgram({WIDGETHOST, "--extension", kBroken + "/Hurried.appex", "--os",
                                "16.9", "timeline", "Ungated"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError,
            "widgethost: the extension closed the connection without answering: it exited with "
            "status 70, after printing: containerBackground(for:alignment:content:) is available "
            "from OS 17.0 on; the extension runs on OS 16.9\n");
  EXPECT_EQ(run.standardOutput, "");
}

}  // namespace

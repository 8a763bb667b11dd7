// Runs the built defaults program as the main app's scripts would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"

extern char** environ;

namespace tests {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class DefaultsProgramTest : public testing::Test {
 protected:
  // The program with `arguments` after "--groups <groups>", `input` on its standard input.
  Outcome run(std::vector<std::string> arguments, const std::string& input = "") const {
    arguments.insert(arguments.begin(), {DEFAULTS_PROGRAM, "--groups", groups_.string()});
    std::ofstream(folder_ / "in", std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, (folder_ / "in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (folder_ / "out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (folder_ / "err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    Outcome result;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(child, &status, 0);
      result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = fileBytes(folder_ / "out");
    result.err = fileBytes(folder_ / "err");
    return result;
  }

  static bool isOneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
  }

  TemporaryFolder temporary_{"defaults-test"};
  const fs::path folder_ = temporary_.path();
  const fs::path groups_ = folder_ / "groups";
};

TEST_F(DefaultsProgramTest, RefusesGroupNamesThatArePaths) {
  for (const char* group : {"../outside", "/etc", "a/b", ".hidden", "", "."}) {
    for (const auto& command : std::vector<std::vector<std::string>>{
             {"read", group}, {"write", group, "k", "-int", "1"}, {"delete", group, "k"}}) {
      Outcome result = run(command);
      EXPECT_EQ(result.status, 2) << group;
      EXPECT_TRUE(isOneLine(result.err)) << result.err;
    }
  }
  EXPECT_FALSE(fs::exists(groups_));
  EXPECT_FALSE(fs::exists(folder_ / "outside"));
}

TEST_F(DefaultsProgramTest, ReadsBackWhatItWroteBitForBit) {
  std::string binary;
  for (int byte = 0; byte < 256; ++byte) binary += char(byte);
  const std::string utf8 = "If I notice \xC3\xA9, then\n\ttab \xF0\x9F\x98\x80";
  struct Case {
    std::vector<std::string> write;
    std::string input;
    std::string printed;
  };
  const std::string hex256 = [&] {
    std::string hex;
    for (unsigned char byte : binary) {
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02x", byte);
      hex += digits;
    }
    return hex;
  }();
  const Case cases[] = {
      {{"-int", "-9223372036854775808"}, "", "-9223372036854775808"},
      {{"-int", "42"}, "", "42"},
      {{"-string", "-int"}, "", "-int"},
      {{"-string", utf8}, "", utf8},
      {{"-string", ""}, "", ""},
      {{"-data", "00ff10AB"}, "", "00ff10ab"},
      {{"-data", "68656c6c6f"}, "", "hello"},
      {{"-data-file", "-"}, binary, hex256},
      {{"-data-file", "-"}, utf8, utf8},
      {{"-data-file", "-"}, "", ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> write = {"write", "group.test", "Key"};
    write.insert(write.end(), c.write.begin(), c.write.end());
    Outcome written = run(write, c.input);
    ASSERT_EQ(written.status, 0) << written.err;
    Outcome readBack = run({"read", "group.test", "Key"});
    EXPECT_EQ(readBack.status, 0) << readBack.err;
    EXPECT_EQ(readBack.out, c.printed + "\n") << c.write[0];
  }
  std::ofstream(folder_ / "file.json", std::ios::binary) << binary;
  ASSERT_EQ(run({"write", "group.test", "FromFile", "-data-file", (folder_ / "file.json").string()})
                .status,
            0);
  auto suite = foundation::UserDefaults::open("group.test", groups_);
  EXPECT_EQ(suite->data("FromFile"), foundation::Data(binary));
}

TEST_F(DefaultsProgramTest, AbsentKeysAndGroupsAreOneLineFailures) {
  for (const auto& command : std::vector<std::vector<std::string>>{
           {"read", "group.test", "Missing"}, {"delete", "group.test", "Missing"}}) {
    Outcome result = run(command);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(isOneLine(result.err)) << result.err;
  }
  ASSERT_EQ(run({"write", "group.test", "B", "-int", "2"}).status, 0);
  ASSERT_EQ(run({"write", "group.test", "A", "-string", "one"}).status, 0);
  EXPECT_EQ(run({"read", "group.test"}).out, "A = one\nB = 2\n");
  EXPECT_EQ(run({"delete", "group.test", "A"}).status, 0);
  EXPECT_EQ(run({"read", "group.test", "A"}).status, 1);
  EXPECT_EQ(run({"delete", "group.test"}).status, 0);
  EXPECT_EQ(run({"read", "group.test"}).out, "");
}

TEST_F(DefaultsProgramTest, AFailedWriteSaysWhyAndKeepsTheOldValue) {
  ASSERT_EQ(run({"write", "group.test", "Key", "-string", "old"}).status, 0);
  const fs::path file = groups_ / "group.test" / "defaults.sqlite3";

  // Bad values are refused before anything is written.
  for (auto value : std::vector<std::vector<std::string>>{{"-int", "12x"},
                                                          {"-int", "99999999999999999999"},
                                                          {"-data", "abc"},
                                                          {"-data", "zz"},
                                                          {"-int", "1", "-string", "x"},
                                                          {}}) {
    std::vector<std::string> write = {"write", "group.test", "Key"};
    write.insert(write.end(), value.begin(), value.end());
    Outcome result = run(write);
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_TRUE(isOneLine(result.err)) << result.err;
  }
  Outcome unreadable = run({"write", "group.test", "Key", "-data-file", "/nonexistent/file"});
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_TRUE(isOneLine(unreadable.err)) << unreadable.err;

  // A suite file that is not a database: the write says so, and the file is left as it was.
  const std::string garbage = "not a database";
  fs::create_directories(groups_ / "broken");
  std::ofstream(groups_ / "broken" / "defaults.sqlite3") << garbage;
  Outcome broken = run({"write", "broken", "Key", "-int", "1"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_TRUE(isOneLine(broken.err)) << broken.err;
  EXPECT_EQ(fileBytes(groups_ / "broken" / "defaults.sqlite3"), garbage);

  EXPECT_EQ(run({"read", "group.test", "Key"}).out, "old\n");
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(DefaultsProgramTest, EveryCommandHasHelp) {
  for (const auto& command : std::vector<std::vector<std::string>>{
           {"--help"}, {"read", "--help"}, {"write", "--help"}, {"delete", "--help"}}) {
    Outcome result = run(command);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Usage:"), std::string::npos) << result.out;
  }
}

}  // namespace
}  // namespace tests

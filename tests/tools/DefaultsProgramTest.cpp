// Runs the built defaults program as the main app's scripts would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"

// POSIX leaves it to the program to declare this; both ways of starting a child pass it on, so the
// child inherits the test's environment.
extern char** environ;

namespace tests {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  // The exit status, 128 plus the signal number if a signal ended the child, or -1 if it was never
  // started.
  int status = -1;
  std::string out;
  std::string err;
};

// Gives each test its own temporary folder and runs the program as a child process in it. The
// files "in", "out" and "err" are reused by every run of a test, so an Outcome holds copies of
// their contents.
class DefaultsProgramTest : public testing::Test {
 protected:
  // The program with `arguments` after "--groups <groups>", `input` on its standard input and
  // its standard output into `output` (read back as the outcome's out).
  Outcome run(std::vector<std::string> arguments, const std::string& input = "",
              std::optional<fs::path> output = std::nullopt) const {
    // Goes in front of the command, so a test lists just the command and what follows it.
    arguments.insert(arguments.begin(), {"--groups", groups_.string()});
    return runBare(std::move(arguments), input, std::move(output));
  }

  // The same without the --groups option; `asNobody` drops a root test's rights in the child,
  // so that folders it may not search stop it.
  Outcome runBare(std::vector<std::string> arguments, const std::string& input = "",
                  std::optional<fs::path> output = std::nullopt, bool asNobody = false) const {
    if (!output) output = folder_ / "out";
    // The program's path becomes argv[0], which is also the path that gets executed.
    arguments.insert(arguments.begin(), DEFAULTS_PROGRAM);
    // The stream is a temporary that closes at the end of this statement, so the input is on disk
    // before the child opens it.
    std::ofstream(folder_ / "in", std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 0 reads from a file, so a program that reads its standard input meets the end of
    // it and cannot wait on a terminal.
    posix_spawn_file_actions_addopen(&actions, 0, (folder_ / "in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output->c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, (folder_ / "err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The pointers refer into the strings of arguments, which must not change until the child has
    // started. The closing null ends the list, as exec requires.
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    Outcome result;
    if (asNobody) {
      // posix_spawn offers no step for giving up root's rights, so this case forks and does the
      // redirections by hand.
      child = ::fork();
      if (child == 0) {
        // The three files are opened while the child still has the test's rights, as the reduced
        // user might not be allowed to create them.
        const int in = ::open((folder_ / "in").c_str(), O_RDONLY);
        const int out = ::open(output->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open((folder_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0)
          ::_exit(98);
        // The group goes first, because a process that has given up root may no longer change it.
        // A test that isn't run by root skips this and keeps its own user. Distinct exit codes
        // tell a failed setup from a result of the program.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        ::execve(argv[0], argv.data(), environ);
        ::_exit(127);
      }
    }
    // fork reports success by a positive child id and posix_spawn by returning 0. If neither
    // holds, the status stays at -1, which no test expects.
    if (asNobody ? child > 0
                 : posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(child, &status, 0);
      // A child ended by segmentation fault, signal 11, gives 139, so a crash can't pass for the
      // program's own 1 or 2.
      result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Devices are not read back: /dev/full, which one test uses as output, delivers zero bytes
    // without end.
    result.out = fs::is_regular_file(*output) ? fileBytes(*output) : "";
    result.err = fileBytes(folder_ / "err");
    return result;
  }

  static bool isOneLine(const std::string& text) {
    // The first line feed must be the last character. The check for empty text is needed, since
    // for "" both find and size() - 1 give the largest size_t and would compare as equal.
    return !text.empty() && text.find('\n') == text.size() - 1;
  }

  // Must stay the first of the three members, as they are initialized in order and folder_ takes
  // its path from this one.
  TemporaryFolder temporary_{"defaults-test"};
  const fs::path folder_ = temporary_.path();
  // Just a path: nothing here creates the folder, so tests can check whether the program did.
  const fs::path groups_ = folder_ / "groups";
};

TEST_F(DefaultsProgramTest, RefusesGroupNamesThatArePaths) {
  for (const char* group : {"../outside", "/etc", "a/b", ".hidden", "", "."}) {
    for (const auto& command : std::vector<std::vector<std::string>>{
             {"read", group}, {"write", group, "k", "-int", "1"}, {"delete", group, "k"}}) {
      Outcome result = run(command);
      // Status 2 stands for a command line that cannot be carried out as written; status 1 is for
      // failures met while doing the work.
      EXPECT_EQ(result.status, 2) << group;
      EXPECT_TRUE(isOneLine(result.err)) << result.err;
    }
  }
  EXPECT_FALSE(fs::exists(groups_));
  // From the groups folder, "../outside" would lead to this path.
  EXPECT_FALSE(fs::exists(folder_ / "outside"));
}

TEST_F(DefaultsProgramTest, ReadsBackWhatItWroteBitForBit) {
  std::string binary;
  // All 256 byte values, so the sequence is not valid UTF-8 and contains a NUL.
  for (int byte = 0; byte < 256; ++byte) binary += char(byte);
  const std::string utf8 = "If I notice \xC3\xA9, then\n\ttab \xF0\x9F\x98\x80";
  struct Case {
    std::vector<std::string> write;
    std::string input;
    // What a read prints, without the line feed that follows it.
    std::string printed;
  };
  const std::string hex256 = [&] {
    std::string hex;
    for (unsigned char byte : binary) {
      // Two digits and the terminating NUL.
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02x", byte);
      hex += digits;
    }
    return hex;
  }();
  // Data that is readable text is printed as that text, and other data as lowercase hex digits:
  // 68656c6c6f appears as hello, 00ff10AB as 00ff10ab. After -string the next argument is the
  // value even when it looks like a flag, as "-int" does.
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
  // All cases write to the same key, so each one also replaces a value that may be of another
  // type.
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
  // Opens the suite directly, without the program, to compare the stored bytes themselves instead
  // of their printed form.
  auto suite = foundation::UserDefaults::open("group.test", groups_);
  EXPECT_EQ(suite->data("FromFile"), foundation::Data(binary));

  // A key that begins with a dash follows a "--"; the type flag still ends it.
  ASSERT_EQ(run({"write", "group.test", "--", "-key", "-array", "-int", "--"}).status, 0);
  // Once -array has been read, "-int" and "--" are plain elements and no longer flags.
  EXPECT_EQ(run({"read", "group.test", "--", "-key"}).out, R"(["-int","--"])"
                                                           "\n");
}

TEST_F(DefaultsProgramTest, AbsentKeysAndGroupsAreOneLineFailures) {
  const std::vector<std::vector<std::string>> absentKeys = {{"read", "group.test", "Missing"},
                                                            {"read-type", "group.test", "Missing"},
                                                            {"delete", "group.test", "Missing"}};
  // The failure has to go to standard error alone, so that a script capturing the output gets
  // nothing.
  auto expectOneLineFailure = [&](const std::vector<std::string>& command) {
    Outcome result = run(command);
    EXPECT_EQ(result.status, 1) << command[0];
    EXPECT_EQ(result.out, "") << command[0];
    EXPECT_TRUE(isOneLine(result.err)) << result.err;
  };
  // A group that has no suite: nothing to read, delete, export or check.
  for (const auto& command : absentKeys) expectOneLineFailure(command);
  for (const auto& command : std::vector<std::vector<std::string>>{{"read", "group.test"},
                                                                   {"read", "group.test", "--json"},
                                                                   {"delete", "group.test"},
                                                                   {"export", "group.test", "-"},
                                                                   {"check", "group.test"}})
    expectOneLineFailure(command);
  // None of these commands may create the folder as a side effect of looking.
  EXPECT_FALSE(fs::exists(groups_));

  ASSERT_EQ(run({"write", "group.test", "B", "-int", "2"}).status, 0);
  ASSERT_EQ(run({"write", "group.test", "A", "-string", "one"}).status, 0);
  // The same commands again, now that the suite exists and just the key is absent.
  for (const auto& command : absentKeys) expectOneLineFailure(command);
  // Listed in the order of the keys, although B was written first.
  EXPECT_EQ(run({"read", "group.test"}).out, "A = one\nB = 2\n");
  EXPECT_EQ(run({"delete", "group.test", "A"}).status, 0);
  EXPECT_EQ(run({"read", "group.test", "A"}).status, 1);
  EXPECT_EQ(run({"delete", "group.test"}).status, 0);
  // Deleting the whole group leaves an empty suite that can still be read, unlike a group that
  // never had one, for which the same command fails.
  Outcome emptied = run({"read", "group.test"});
  EXPECT_EQ(emptied.status, 0);
  EXPECT_EQ(emptied.out, "");
  EXPECT_EQ(run({"read", "group.test", "--json"}).out, "{}\n");
}

TEST_F(DefaultsProgramTest, AFailedWriteSaysWhyAndKeepsTheOldValue) {
  ASSERT_EQ(run({"write", "group.test", "Key", "-string", "old"}).status, 0);
  // The suite's database file, checked at the end to be still there.
  const fs::path file = groups_ / "group.test" / "defaults.sqlite3";

  // Bad values are refused before anything is written.
  for (auto value : std::vector<std::vector<std::string>>{{"-int", "12x"},
                                                          {"-int", "99999999999999999999"},
                                                          {"-data", "abc"},
                                                          {"-data", "zz"},
                                                          {"-int", "1", "-string", "x"},
                                                          {"-float", "1.5x"},
                                                          {"-float", "nan"},
                                                          {"-float", "1e999"},
                                                          {"-bool", "maybe"},
                                                          {"-bool"},
                                                          {"-dict", "k"},
                                                          {"-dict", "k", "1", "k", "2"},
                                                          {"-string"},
                                                          {"-strng", "x"},
                                                          {"--int", "1"},
                                                          {"plain"},
                                                          {}}) {
    std::vector<std::string> write = {"write", "group.test", "Key"};
    write.insert(write.end(), value.begin(), value.end());
    Outcome result = run(write);
    // These are faults of the command line, so the status is 2. Among them are text after a
    // number, an integer beyond 64 bits, an odd count of hex digits, numbers that are not finite,
    // a dictionary with a key lacking its value or given twice, and a second type after the first.
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_TRUE(isOneLine(result.err)) << result.err;
  }
  // A misspelt or missing type names the valid ones.
  for (auto value : std::vector<std::vector<std::string>>{{"-strng", "x"}, {"plain"}, {}}) {
    std::vector<std::string> write = {"write", "group.test", "Key"};
    write.insert(write.end(), value.begin(), value.end());
    std::string err = run(write).err;
    // Each type has to be named in the message, whichever way the flag was wrong.
    for (const char* flag :
         {"-int", "-float", "-bool", "-string", "-array", "-dict", "-data", "-data-file"})
      EXPECT_NE(err.find(flag), std::string::npos) << err;
  }
  Outcome unreadable = run({"write", "group.test", "Key", "-data-file", "/nonexistent/file"});
  // The command is well formed and its file is what fails, hence 1 and not 2.
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_TRUE(isOneLine(unreadable.err)) << unreadable.err;

  // A suite file that is not a database: the write says so, and the file is left as it was.
  const std::string garbage = "not a database";
  // The folder is made by hand, as no command has written to this group yet.
  fs::create_directories(groups_ / "broken");
  std::ofstream(groups_ / "broken" / "defaults.sqlite3") << garbage;
  Outcome broken = run({"write", "broken", "Key", "-int", "1"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_TRUE(isOneLine(broken.err)) << broken.err;
  // Compared byte for byte: opening the file for writing must not turn it into a new database.
  EXPECT_EQ(fileBytes(groups_ / "broken" / "defaults.sqlite3"), garbage);

  // After all the refused writes the first value still stands.
  EXPECT_EQ(run({"read", "group.test", "Key"}).out, "old\n");
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(DefaultsProgramTest, AMistypedCommandLineIsOneLineWithTheNearestName) {
  // The ending shared by the two messages about commands.
  const std::string commands = " (commands: read, read-type, write, delete, export, import, check)";
  const std::string longGroup(100000, 'g');
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string said;
  };
  // Long arguments are cut to 64 bytes and their full size is added. The type is a dash and 100000
  // letters, so the dash and 63 letters are shown and the size is 100001. Escape bytes appear as
  // \x1b, so an argument cannot steer the terminal through the error message.
  const Case cases[] = {
      {{"raed", "group.test"}, 2, R"(no command "raed"; did you mean "read"?)" + commands},
      {{}, 2, "give a command" + commands},
      {{"read", "group.test", "--jsn"}, 2, R"(no option "--jsn"; did you mean "--json"?)"},
      {{"--grops", "x", "read", "group.test"},
       2,
       R"(no option "--grops"; did you mean "--groups"?)"},
      {{"read", "group.test", "k", "extra"}, 2, "unexpected argument \"extra\""},
      {{"read", longGroup},
       2,
       "not a group identifier (letters, digits, '.', '-', '_'): " + longGroup.substr(0, 64) +
           "... (100000 bytes)"},
      {{"write", "group.test", "k", "-" + std::string(100000, 't')},
       2,
       "not a type: -" + std::string(63, 't') +
           "... (100001 bytes) (give one of -int, -float, -bool, -string, -array, -dict, -data, "
           "-data-file)"},
      {{"write", "group.test", "k", "-dict", "\x1b[2J", "1", "\x1b[2J", "2"},
       2,
       "-dict names one key twice: \\x1b[2J"},
  };
  for (const Case& c : cases) {
    Outcome result = run(c.arguments);
    EXPECT_EQ(result.status, c.status) << c.said;
    // The whole of standard error is compared, which also fixes the program's name in front and a
    // single line feed at the end.
    EXPECT_EQ(result.err, "defaults: " + c.said + "\n");
  }
  ASSERT_EQ(run({"write", "group.test", "Key", "-int", "1"}).status, 0);
  Outcome absent = run({"read", "group.test", "K\x1b[2J" + std::string(1000, 'k')});
  EXPECT_EQ(absent.status, 1);
  // The key is 5 bytes, namely K, the escape byte and "[2J", followed by 1000 letters: 1005 in
  // all. The cut at 64 therefore leaves 59 of the letters.
  EXPECT_EQ(absent.err, "defaults: the key K\\x1b[2J" + std::string(59, 'k') +
                            "... (1005 bytes) does not exist in group.test\n");
  // Uses runBare because run would put a valid --groups of its own in front.
  Outcome empty = runBare({"--groups", "", "read", "group.test"});
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.err, "defaults: --groups: the value is empty\n");
}

TEST_F(DefaultsProgramTest, EveryCommandHasHelpAndTheProgramItsVersion) {
  for (const auto& command : std::vector<std::vector<std::string>>{{"--help"},
                                                                   {"read", "--help"},
                                                                   {"read-type", "--help"},
                                                                   {"write", "--help"},
                                                                   {"delete", "--help"},
                                                                   {"export", "--help"},
                                                                   {"import", "--help"},
                                                                   {"check", "--help"}}) {
    // The groups folder doesn't exist at this point, so help must not depend on a suite.
    Outcome result = run(command);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Usage:"), std::string::npos) << result.out;
  }
  Outcome version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("defaults ") && isOneLine(version.out)) << version.out;
}

// What the extension reads from each type, through the suite's own integer and data readings, is
// what the phone's settings suite answers for it.
TEST_F(DefaultsProgramTest, EveryTypeReadsBackWithItsTypeAndAsTheExtensionReadsIt) {
  struct Case {
    std::vector<std::string> write;
    std::string input;
    std::string printed;
    std::string type;
    std::string json;
    // What the suite's own integer reading gives, whatever the type stored.
    std::int64_t integer;
    // Holds a value just for the data cases; the other types must not be read as data.
    std::optional<std::string> data;
  };
  // Each case gives the printed form, the type, the JSON form, and the integer and data readings.
  // As an integer, -2.75 is cut towards zero to -2, a boolean is 1 or 0, and " 17 apples" gives
  // its leading 17. Data never reads as a number: the bytes "12" give 0. Such data prints as text,
  // yet as hex digits, "3132", in JSON.
  const Case cases[] = {
      {{"-int", "42"}, "", "42", "integer", "42", 42, {}},
      {{"-float", "-2.75"}, "", "-2.75", "float", "-2.75", -2, {}},
      {{"-float", "2.9e1"}, "", "29", "float", "29", 29, {}},
      {{"-bool", "YES"}, "", "true", "boolean", "true", 1, {}},
      {{"-bool", "false"}, "", "false", "boolean", "false", 0, {}},
      {{"-bool", "1"}, "", "true", "boolean", "true", 1, {}},
      {{"-bool", "no"}, "", "false", "boolean", "false", 0, {}},
      {{"-string", " 17 apples"}, "", " 17 apples", "string", "\" 17 apples\"", 17, {}},
      {{"-array", "3", "-b", ""}, "", R"(["3","-b",""])", "array", R"(["3","-b",""])", 0, {}},
      {{"-array"}, "", "[]", "array", "[]", 0, {}},
      {{"-array", "[a,b]", "{}", "%%"},
       "",
       R"(["[a,b]","{}","%%"])",
       "array",
       R"(["[a,b]","{}","%%"])",
       0,
       {}},
      {{"-dict", "k", "9", "", "-x"},
       "",
       R"({"":"-x","k":"9"})",
       "dictionary",
       R"({"":"-x","k":"9"})",
       0,
       {}},
      {{"-data", "5b5d"}, "", "[]", "data", R"("5b5d")", 0, "[]"},
      {{"-data-file", "-"}, "12", "12", "data", R"("3132")", 0, "12"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> write = {"write", "group.test", "Key"};
    write.insert(write.end(), c.write.begin(), c.write.end());
    Outcome written = run(write, c.input);
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(run({"read", "group.test", "Key"}).out, c.printed + "\n") << c.write[0];
    EXPECT_EQ(run({"read-type", "group.test", "Key"}).out, "Type is " + c.type + "\n");
    EXPECT_EQ(run({"read", "group.test", "Key", "--json"}).out, c.json + "\n") << c.write[0];
    // Opened anew for each case, since the program has changed the file from another process since
    // the last one.
    auto suite = foundation::UserDefaults::open("group.test", groups_);
    ASSERT_TRUE(suite);
    EXPECT_EQ(suite->integer("Key"), c.integer) << c.write[0];
    auto data = suite->data("Key");
    // Turned into an optional string, so that a missing value and an empty one stay distinct.
    EXPECT_EQ(data ? std::optional<std::string>(data->view()) : std::nullopt, c.data) << c.write[0];
  }
  ASSERT_EQ(run({"write", "group.test", "Other", "-bool", "true"}).status, 0);
  // Key still holds the last case's data, shown here in its JSON form.
  EXPECT_EQ(run({"read", "group.test", "--json"}).out, R"({"Key":"3132","Other":true})"
                                                       "\n");
}

// A property list that carries every type, and texts that XML must escape.
std::vector<std::vector<std::string>> everyTypeWrite() {
  // Each entry starts with the key, followed by the type and the values as write takes them. The
  // texts contain markup characters and "]]>", which may not stand unescaped in XML, and the map
  // has an empty key.
  return {{"Counter", "-int", "-9223372036854775808"},
          {"Ratio", "-float", "0.1"},
          {"Flag", "-bool", "yes"},
          {"Text", "-string", "<a & b> \"c\" 'd' caf\xC3\xA9\n\ttab \xF0\x9F\x98\x80"},
          {"Empty", "-string", ""},
          {"List", "-array", "]]>", "", "-x"},
          {"Map", "-dict", "<k>", "&v", "", "empty key"},
          {"TechniqueData", "-data", "5b7b7d5d00ff"}};
}

TEST_F(DefaultsProgramTest, ExportThenImportGivesBackTheSameSuite) {
  for (auto write : everyTypeWrite()) {
    // With the command and group in front, index 2 is the key, which the failure message prints.
    write.insert(write.begin(), {"write", "group.test"});
    ASSERT_EQ(run(write).status, 0) << write[2];
  }
  const fs::path exported = folder_ / "exported.plist";
  ASSERT_EQ(run({"export", "group.test", exported.string()}).status, 0);
  Outcome toStandardOutput = run({"export", "group.test", "-"});
  EXPECT_EQ(toStandardOutput.status, 0);
  // A file and standard output must receive the same bytes.
  EXPECT_EQ(toStandardOutput.out, fileBytes(exported));
  EXPECT_NE(toStandardOutput.out.find("<plist"), std::string::npos);

  // The import replaces what was there, so the extra key goes.
  ASSERT_EQ(run({"write", "group.copy", "Extra", "-int", "1"}).status, 0);
  Outcome imported = run({"import", "group.copy", exported.string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  auto original = foundation::UserDefaults::open("group.test", groups_);
  auto copy = foundation::UserDefaults::open("group.copy", groups_);
  EXPECT_EQ(copy->dictionaryRepresentation(), original->dictionaryRepresentation());
  // Without this, two empty suites would also compare as equal.
  EXPECT_EQ(copy->dictionaryRepresentation().size(), everyTypeWrite().size());

  // The third group is filled through standard input, with no file path involved.
  ASSERT_EQ(run({"import", "group.piped", "-"}, fileBytes(exported)).status, 0);
  EXPECT_EQ(foundation::UserDefaults::open("group.piped", groups_)->dictionaryRepresentation(),
            original->dictionaryRepresentation());
}

TEST_F(DefaultsProgramTest, ImportsABinaryPropertyList) {
  // {TechniqueData: <5b5d>, list: [a, b], map: {k: v}, n: -3, on: true, s: "café", x: 1.5}
  const char* kHex =
      "62706c6973743030d70102030405060708090c0f1011125d546563686e6971756544617461546c697374536d"
      "6170516e526f6e51735178425b5da20a0b51615162d10d0e516b517613fffffffffffffffd096400630061006"
      "600e9233ff80000000000000817252a2e303335373a3d3f4144464851525b00000000000001010000000000000"
      "01300000000000000000000000000000064";
  std::string bytes;
  // Two hex digits make one byte. Checking both characters ends the loop at the closing NUL
  // without reading past it.
  for (std::size_t i = 0; kHex[i] && kHex[i + 1]; i += 2)
    bytes += char(std::stoi(std::string(kHex + i, 2), nullptr, 16));
  Outcome imported = run({"import", "group.test", "-"}, bytes);
  ASSERT_EQ(imported.status, 0) << imported.err;
  using Value = foundation::UserDefaults::Value;
  // The entries are in byte order of their keys, so the uppercase one comes first. Integers,
  // booleans and reals must arrive as distinct types, and the accented text as UTF-8.
  EXPECT_EQ(foundation::UserDefaults::open("group.test", groups_)->dictionaryRepresentation(),
            (std::vector<foundation::UserDefaults::Entry>{
                {"TechniqueData", foundation::Data("[]")},
                {"list", Value(foundation::UserDefaults::Array{"a", "b"})},
                {"map", Value(foundation::UserDefaults::Dictionary{{"k", "v"}})},
                {"n", std::int64_t(-3)},
                {"on", true},
                {"s", std::string("caf\xC3\xA9")},
                {"x", 1.5}}));
}

TEST_F(DefaultsProgramTest, ADamagedImportChangesNothing) {
  ASSERT_EQ(run({"write", "group.test", "TechniqueData", "-data", "5b5d"}).status, 0);
  ASSERT_EQ(run({"write", "group.test", "Flag", "-bool", "true"}).status, 0);
  const fs::path file = groups_ / "group.test" / "defaults.sqlite3";
  // The state that each failed import has to leave untouched.
  auto before = foundation::UserDefaults::open("group.test", groups_)->dictionaryRepresentation();

  // The doubtful value comes after a good one, so an import that stored entries as it read them
  // would already have changed the suite. The value is inserted as markup, unescaped.
  auto plist = [](const std::string& value) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>TechniqueData</key><data>W10=</data><key>Broken</key>" +
           value + "</dict></plist>";
  };
  const std::string sound = plist("<string>fine</string>");
  // Some are no property list or break off midway; others are well formed but hold what a suite
  // does not take: an array as the top level, a date, an array of numbers, a nested dictionary, or
  // 2^64 - 1, which exceeds a signed 64-bit integer.
  const std::string damaged[] = {
      "",
      "not a property list",
      sound.substr(0, sound.size() / 2),
      "bplist00\x01\x02",
      R"(<?xml version="1.0"?><plist version="1.0"><array/></plist>)",
      plist("<date>2024-05-01T10:00:00Z</date>"),
      plist("<array><integer>1</integer></array>"),
      plist("<dict><key>k</key><dict/></dict>"),
      plist("<integer>18446744073709551615</integer>"),
  };
  for (const auto& input : damaged) {
    // Tried on a group with values and on one without a suite, which a failed import must not
    // create.
    for (const char* group : {"group.test", "group.fresh"}) {
      Outcome result = run({"import", group, "-"}, input);
      EXPECT_EQ(result.status, 1) << input;
      EXPECT_TRUE(isOneLine(result.err)) << result.err;
    }
  }
  // A folder and a missing file fail while being read, before there is anything to parse.
  for (const std::string& path : {folder_.string(), (folder_ / "absent.plist").string()}) {
    Outcome result = run({"import", "group.test", path});
    EXPECT_EQ(result.status, 1) << path;
    EXPECT_TRUE(isOneLine(result.err)) << result.err;
  }
  EXPECT_EQ(foundation::UserDefaults::open("group.test", groups_)->dictionaryRepresentation(),
            before);
  EXPECT_FALSE(fs::exists(groups_ / "group.fresh"));
  // The counterpart: the same list with a plain text as its value is accepted, so the refusals
  // above are due to the values.
  EXPECT_EQ(run({"import", "group.test", "-"}, sound).status, 0);
  EXPECT_EQ(run({"read", "group.test", "Broken"}).out, "fine\n");
  // A successful import replaces the whole suite, so the flag that the list does not contain is
  // gone.
  EXPECT_EQ(run({"read", "group.test", "Flag"}).status, 1);
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(DefaultsProgramTest, AFailedExportLeavesTheOldFile) {
  const fs::path target = folder_ / "exported.plist";
  std::ofstream(target) << "the old export";
  // Another program stored a key that is no text a property list can carry.
  foundation::UserDefaults::openOrThrow("group.test", groups_,
                                        foundation::UserDefaults::Use::writing)
      .setString("text", "not UTF-8 \xFF");
  Outcome result = run({"export", "group.test", target.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(isOneLine(result.err)) << result.err;
  // The old contents must survive in full, so the target may not be emptied before the export is
  // known to succeed.
  EXPECT_EQ(fileBytes(target), "the old export");
  // Here the folder of the target is missing, so the file cannot be created at all.
  Outcome missingFolder = run({"export", "group.test", (folder_ / "no" / "file").string()});
  EXPECT_EQ(missingFolder.status, 1);
  EXPECT_EQ(missingFolder.out, "");
  // A leftover working file under a name beginning with a dot would show up beside the target.
  for (const auto& entry : fs::directory_iterator(folder_))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

// A binary property list of `objects`, each its marker byte and what follows; object 0 is the
// top, references take one byte and offsets two.
std::string binaryList(const std::vector<std::string>& objects) {
  std::string list = "bplist00";
  std::vector<std::size_t> offsets;
  for (const auto& object : objects) {
    // Offsets count from the start of the file, so the first object lies at 8, right after the
    // header.
    offsets.push_back(list.size());
    list += object;
  }
  const std::size_t table = list.size();
  // High byte first: an offset of 300 is written as 01 2C. Two bytes limit the list to offsets
  // below 65536.
  for (std::size_t offset : offsets) list += {char(offset >> 8), char(offset & 0xFF)};
  std::string trailer(32, '\0');
  // Bytes 6 and 7 of the 32-byte trailer give the width of an offset and of a reference.
  trailer[6] = 2;
  trailer[7] = 1;
  // Writes the object count to bytes 8 to 15 and the table's position to bytes 24 to 31, lowest
  // byte last. Five objects thus put 5 in byte 15. Bytes 16 to 23 stay zero, which makes object 0
  // the top.
  for (int i = 0; i < 8; ++i) {
    trailer[15 - i] = char(objects.size() >> (8 * i) & 0xFF);
    trailer[31 - i] = char(table >> (8 * i) & 0xFF);
  }
  return list + trailer;
}

std::string ascii(const std::string& text) {
  // The marker's low four bits hold the length: a text of 13 characters gets 0x5D. It must be
  // shorter than 15 characters, because 15 in those bits says that the length follows separately.
  return char(0x50 | text.size()) + text;
}

// Takes integers so that zero bytes and values above 127 can be listed directly; a string literal
// would end at the first zero.
std::string bytesOf(std::initializer_list<int> bytes) {
  std::string text;
  for (int byte : bytes) text += char(byte);
  return text;
}

// {TechniqueData: <5b5d>, Broken: `value`}, as binary.
std::string binaryWithBroken(const std::string& value) {
  // Object 0 is a dictionary of two entries: references 1 and 2 are its keys, 3 and 4 its values.
  // The given value thus becomes object 4, and has to bring its own marker byte.
  return binaryList({bytesOf({0xD2, 1, 2, 3, 4}), ascii("TechniqueData"), ascii("Broken"),
                     bytesOf({0x42, '[', ']'}), value});
}

// The value is inserted as it stands, so it must be a complete element with its escapes already
// written.
std::string xmlWithBroken(const std::string& value) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
         "<key>TechniqueData</key><data>W10=</data><key>Broken</key>" +
         value + "</dict></plist>";
}

TEST_F(DefaultsProgramTest, AnImportTakesOnlyWhatTheFileHoldsExactly) {
  ASSERT_EQ(run({"write", "group.test", "Flag", "-bool", "true"}).status, 0);
  auto before = foundation::UserDefaults::open("group.test", groups_)->dictionaryRepresentation();
  // Half of a 16-byte integer, for the cases whose upper or lower eight bytes are zero.
  const std::string zeros8(8, '\0');
  // Sixty levels of arrays, each naming the next twice: 2^60 arrays for a copy that follows them.
  std::vector<std::string> levels = {bytesOf({0xD2, 1, 2, 3, 4}), ascii("TechniqueData"),
                                     ascii("Broken"), bytesOf({0x42, '[', ']'})};
  // The array of a given level is object 4 + level and names the next object twice, so level 0 is
  // Broken's value and points to object 5. The last of these is object 62 and points to 63.
  for (int level = 0; level < 59; ++level) levels.push_back(bytesOf({0xA2, 5 + level, 5 + level}));
  // Object 63, an empty array, ends the chain.
  levels.push_back(bytesOf({0xA0}));
  // 200 keys naming one array that names one text of 4000 bytes 200 times: 160 MB from 5 KB.
  std::vector<std::string> shared = {bytesOf({0xDF, 0x10, 200})};
  // The dictionary's references: objects 1 to 200 are the keys, and every value is object 201.
  for (int key = 0; key < 200; ++key) shared[0] += char(1 + key);
  for (int key = 0; key < 200; ++key) shared[0] += char(201);
  for (int key = 0; key < 200; ++key) shared.push_back(ascii("k" + std::to_string(key)));
  // Object 201, an array whose 200 references all name object 202. Counts too large for the marker
  // follow as an integer of their own, here one byte wide.
  shared.push_back(bytesOf({0xAF, 0x10, 200}) + std::string(200, char(202)));
  // Object 202, a text whose length stands in two bytes: 0x0FA0 is 4000.
  shared.push_back(bytesOf({0x5F, 0x11, 0x0F, 0xA0}) + std::string(4000, 'x'));
  struct Case {
    std::string list;
    // A part of the message: mostly the key whose value was refused, so that the reader can find
    // it in the file.
    std::string said;
  };
  // Values that would be altered by storing them are refused, not rounded or cut: integers outside
  // the signed 64-bit range, reals that are not finite, numbers followed by other text, and
  // malformed base64. A 16-byte integer is judged as a whole, so 2^64 is refused although its
  // lower eight bytes are zero. The last two lists are small but grow huge when their shared
  // references are followed.
  const Case refused[] = {
      {xmlWithBroken("<integer>-9223372036854775809</integer>"), "Broken"},
      {xmlWithBroken("<integer>-99999999999999999999</integer>"), "Broken"},
      {xmlWithBroken("<integer>9223372036854775808</integer>"), "Broken"},
      {xmlWithBroken("<integer>1e3</integer>"), "Broken"},
      {xmlWithBroken("<integer>1 2</integer>"), "Broken"},
      {xmlWithBroken("<integer></integer>"), "Broken"},
      {xmlWithBroken("<real>nan</real>"), "Broken"},
      {xmlWithBroken("<real>inf</real>"), "Broken"},
      {xmlWithBroken("<real>-infinity</real>"), "Broken"},
      {xmlWithBroken("<real>1e999</real>"), "Broken"},
      {xmlWithBroken("<real>1.5abc</real>"), "Broken"},
      {xmlWithBroken("<data>!!!!</data>"), "Broken"},
      {xmlWithBroken("<data>QUJD=</data>"), "Broken"},
      {xmlWithBroken("<data>Q</data>"), "Broken"},
      {xmlWithBroken("<string>\xff\xfe</string>"), "not well-formed"},
      {binaryWithBroken("\x14" + std::string(7, '\0') + "\x01" + zeros8), "Broken"},  // 2^64
      {binaryWithBroken("\x14" + zeros8 + "\x80" + std::string(7, '\0')), "Broken"},  // 2^63
      {binaryWithBroken(bytesOf({0x23, 0x7F, 0xF8, 0, 0, 0, 0, 0, 0})), "Broken"},    // nan
      {binaryWithBroken(bytesOf({0x23, 0x7F, 0xF0, 0, 0, 0, 0, 0, 0})), "Broken"},    // inf
      {binaryWithBroken(bytesOf({0x22, 0x7F, 0xC0, 0, 0})), "Broken"},                // nan
      {binaryWithBroken(bytesOf({0x52, 0xFF, 0xFE})), "Broken"},
      {binaryWithBroken(bytesOf({0x61, 0xD8, 0x00})), "Broken"},  // half a surrogate pair
      {binaryWithBroken(bytesOf({0x33, 0x41, 0xC0, 0, 0, 0, 0, 0, 0})), "Broken"},  // a date
      {binaryList(levels), "Broken holds something other than texts"},
      {binaryList(shared), "expands to more than"},
  };
  for (const Case& c : refused) {
    Outcome result = run({"import", "group.test", "-"}, c.list);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_TRUE(isOneLine(result.err)) << result.err;
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
  }
  // Flag, written at the start, is still the whole content of the suite.
  EXPECT_EQ(foundation::UserDefaults::open("group.test", groups_)->dictionaryRepresentation(),
            before);

  using Value = foundation::UserDefaults::Value;
  // The counterparts just inside the limits. White space and a plus sign around an integer are
  // accepted, as are line breaks within base64. Sixteen FF bytes are -1, which fits once the sign
  // is taken into account. The surrogate pair D83D DE00 becomes one four-byte UTF-8 character.
  const std::pair<std::string, Value> taken[] = {
      {xmlWithBroken("<integer>-9223372036854775808</integer>"),
       std::numeric_limits<std::int64_t>::min()},
      {xmlWithBroken("<integer> +42\n</integer>"), std::int64_t(42)},
      {xmlWithBroken("<real>1e3</real>"), 1000.0},
      {xmlWithBroken("<data>QUJD\n QQ==</data>"), foundation::Data("ABCA")},
      {xmlWithBroken("<string>caf&#233; &lt;3</string>"), std::string("caf\xC3\xA9 <3")},
      {binaryWithBroken("\x14" + zeros8 + std::string(7, '\0') + "\x05"), std::int64_t(5)},
      {binaryWithBroken("\x14" + std::string(16, '\xFF')), std::int64_t(-1)},
      {binaryWithBroken(bytesOf({0x62, 0xD8, 0x3D, 0xDE, 0x00})), std::string("\xF0\x9F\x98\x80")},
  };
  for (const auto& [list, value] : taken) {
    Outcome result = run({"import", "group.test", "-"}, list);
    // Each import replaces the one before, so Broken always comes from the current list.
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(foundation::UserDefaults::open("group.test", groups_)->object("Broken"), value)
        << list;
  }
}

TEST_F(DefaultsProgramTest, TextsThatAreNotUTF8AreRefusedAndOnesStoredBeforeExportAsData) {
  for (const auto& write : std::vector<std::vector<std::string>>{
           {"write", "group.test", "Key", "-string", "\xff\xfe"},
           {"write", "group.test", "Key", "-array", "a", "b\xc3"},
           {"write", "group.test", "Key", "-dict", "\xe2\x82", "v"},
           {"write", "group.test", "K\xff", "-int", "1"}}) {
    Outcome result = run(write);
    EXPECT_EQ(result.status, 2) << write[2];
    EXPECT_TRUE(isOneLine(result.err)) << result.err;
    // The message must not pass the invalid bytes on, since it may end up on a terminal or in a
    // log.
    EXPECT_EQ(result.err.find('\xff'), std::string::npos) << "echoed raw: " << result.err;
  }
  // Being refused as a command line, none of the writes gets as far as creating the group.
  EXPECT_FALSE(fs::exists(groups_ / "group.test"));

  // Another program stored one: the export still carries every key, that one as its bytes, as
  // it does a text of a control character XML has no way to write.
  ASSERT_EQ(run({"write", "group.test", "Kept", "-string", "caf\xC3\xA9"}).status, 0);
  // An XML parser turns a bare carriage return into a line feed, so this text survives only if the
  // export writes it in an escaped form.
  ASSERT_EQ(run({"write", "group.test", "Lines", "-string", "one\r\ntwo\r"}).status, 0);
  ASSERT_EQ(run({"write", "group.test", "Bell", "-string", "ring\x07"}).status, 0);
  // The program would refuse this text, so it is stored through the library.
  foundation::UserDefaults::openOrThrow("group.test", groups_,
                                        foundation::UserDefaults::Use::writing)
      .setString("\xff\xfe", "Raw");
  Outcome exported = run({"export", "group.test", "-"});
  // The conversions are reported on standard error, yet the export counts as a success.
  EXPECT_EQ(exported.status, 0);
  const std::string asData =
      " is no text a property list can carry (not UTF-8, or a control character), so it is "
      "exported as data\n";
  // The two notices come in the order of the keys, although Raw was stored last.
  EXPECT_EQ(exported.err,
            "defaults: the text of Bell" + asData + "defaults: the text of Raw" + asData);
  ASSERT_EQ(run({"import", "group.copy", "-"}, exported.out).status, 0);
  using Value = foundation::UserDefaults::Value;
  auto copy = foundation::UserDefaults::open("group.copy", groups_);
  // After the round trip these two have changed their type from text to data, with the same bytes.
  EXPECT_EQ(copy->object("Raw"), Value(foundation::Data("\xff\xfe")));
  EXPECT_EQ(copy->object("Bell"), Value(foundation::Data("ring\x07")));
  EXPECT_EQ(copy->object("Kept"), Value(std::string("caf\xC3\xA9")));
  EXPECT_EQ(copy->object("Lines"), Value(std::string("one\r\ntwo\r")));
}

TEST_F(DefaultsProgramTest, AnExportKeepsTheFilesModeAndANewOneTakesTheUmask) {
  ASSERT_EQ(run({"write", "group.test", "Key", "-int", "1"}).status, 0);
  struct Case {
    mode_t umask;
    // The mode of a file already at the target, or nothing if the export creates it.
    std::optional<fs::perms> existing;
    fs::perms written;
  };
  using fs::perms;
  // A new file gets 0666 less the umask, so 022 leaves 0644 and 077 leaves 0600. An existing file
  // keeps its mode whatever the umask: 0664 stays under 077.
  const Case cases[] = {
      {022, std::nullopt, perms(0644)}, {077, std::nullopt, perms(0600)},
      {002, std::nullopt, perms(0664)}, {077, perms(0664), perms(0664)},
      {022, perms(0640), perms(0640)},
  };
  const fs::path target = folder_ / "exported.plist";
  for (const Case& c : cases) {
    // Otherwise the file of the previous case would pass its mode on to this one.
    fs::remove(target);
    if (c.existing) {
      std::ofstream(target) << "old";
      fs::permissions(target, *c.existing);
    }
    // The umask belongs to the whole process and is inherited by the child, so it is set for this
    // one run and put back at once.
    const mode_t before = ::umask(c.umask);
    Outcome result = run({"export", "group.test", target.string()});
    ::umask(before);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(fs::status(target).permissions(), c.written) << std::oct << c.umask;
    EXPECT_NE(fileBytes(target).find("<plist"), std::string::npos);
  }
}

TEST_F(DefaultsProgramTest, ASuiteThatCannotBeLookedForSaysWhichFolderStopsIt) {
  fs::create_directories(folder_ / "locked" / "group.test");
  std::ofstream(folder_ / "file") << "not a folder";
  // The child runs as another user here and must be able to get through this folder, or it would
  // be stopped before the one under test.
  fs::permissions(folder_, fs::perms(0755));
  // With no rights at all the folder cannot be searched, not even by its owner, though root could
  // still do so.
  fs::permissions(folder_ / "locked", fs::perms::none);
  struct Case {
    std::string groups;
    std::string said;
  };
  const Case cases[] = {
      {(folder_ / "file").string(), (folder_ / "file").string() + " is not a folder"},
      {(folder_ / "locked").string(),
       "cannot search the folder " + (folder_ / "locked").string() + ": Permission denied"},
  };
  for (const Case& c : cases) {
    for (const char* command : {"read", "write"}) {
      std::vector<std::string> arguments = {"--groups", c.groups, command, "group.test"};
      // A write needs a key and a value; without them it would be refused with status 2 before
      // looking for the folder.
      if (std::string(command) == "write") arguments.insert(arguments.end(), {"k", "-int", "1"});
      // Root is not held back by a folder's mode, so without this the locked case would succeed in
      // a test run by root.
      Outcome result = runBare(arguments, "", std::nullopt, /*asNobody=*/true);
      EXPECT_EQ(result.status, 1) << result.err;
      EXPECT_TRUE(isOneLine(result.err)) << result.err;
      EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    }
  }
  // Gives the rights back, so that a later removal of the tree can enter the folder.
  fs::permissions(folder_ / "locked", fs::perms(0755));
}

TEST_F(DefaultsProgramTest, ATechniqueListTheWidgetCannotReadIsStoredWithAWarning) {
  // A marker to look for in the output: what a user wrote in a technique must not be repeated in
  // any message.
  const std::string kPrivate = "PRIVATE-WORDING";
  struct Case {
    std::vector<std::string> value;
    std::string input;
    bool warned;
  };
  // The first has a number as its id, the second breaks off, and the third is stored as a string
  // instead of data. The empty list and the complete record bring no warning.
  const Case cases[] = {
      {{"-data-file", "-"}, R"([{"id":1,"text":")" + kPrivate + R"("}])", true},
      {{"-data-file", "-"}, "[" + kPrivate, true},
      {{"-string", kPrivate}, "", true},
      {{"-data", "5b5d"}, "", false},
      {{"-data-file", "-"},
       R"([{"id":"1","text":")" + kPrivate + R"(","color":"#CDF1FF","url":"u"}])",
       false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> write = {"write", "group.test", "TechniqueData"};
    write.insert(write.end(), c.value.begin(), c.value.end());
    Outcome written = run(write, c.input);
    // The value is stored whether or not the widget can read it, so the status is 0 in both cases.
    EXPECT_EQ(written.status, 0) << written.err;
    Outcome checked = run({"check", "group.test"});
    if (c.warned) {
      // The warning is the message of check with its leading "defaults: " taken off, so the two
      // commands have to agree on the reason.
      EXPECT_EQ(written.err, "defaults: stored, but the widget cannot read it: " +
                                 checked.err.substr(std::string("defaults: ").size()));
      EXPECT_EQ(checked.status, 1);
    } else {
      EXPECT_EQ(written.err, "") << c.input;
    }
    EXPECT_EQ(written.err.find("PRIVATE"), std::string::npos) << written.err;
  }
  // Other keys are not techniques.
  EXPECT_EQ(run({"write", "group.test", "Other", "-data", "5b"}).err, "");
}

// The limit the program states is what a value can be: one of exactly that size is stored.
TEST_F(DefaultsProgramTest, AValueOfTheStatedLimitIsStored) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a gigabyte under the sanitizers takes too long";
#endif
  // /dev/zero has no end, so the write has to stop by itself, and its message states the limit.
  const std::string refusal = run({"write", "group.test", "Big", "-data-file", "/dev/zero"}).err;
  const std::string stated = "limit of ";
  ASSERT_NE(refusal.find(stated), std::string::npos) << refusal;
  // stoull reads the digits after "limit of " and stops at the first character that is no digit.
  const std::size_t limit = std::stoull(refusal.substr(refusal.find(stated) + stated.size()));
  std::error_code error;
  // If the free space cannot be determined, the library reports the largest possible number, so
  // the test goes on.
  if (fs::space(folder_, error).available < 4 * limit) GTEST_SKIP() << "no room for the suite";
  const fs::path atLimit = folder_ / "at-limit";
  std::ofstream(atLimit).close();
  // Extends the empty file to the exact limit without writing any data.
  fs::resize_file(atLimit, limit);
  Outcome written = run({"write", "group.test", "Big", "-data-file", atLimit.string()});
  EXPECT_EQ(written.status, 0) << written.err;
  // The database must have grown by at least the value, which shows that it was stored and not
  // merely accepted.
  EXPECT_GE(fs::file_size(groups_ / "group.test" / "defaults.sqlite3"), limit);
}

TEST_F(DefaultsProgramTest, CheckReadsTheTechniqueListAsTheExtensionDoes) {
  const std::string kPrivate = "If I feel PRIVATE-WORDING";
  auto record = [&](const std::string& members) { return "{" + members + "}"; };
  // A complete record, used as the valid one beside those that are broken.
  const std::string full = R"("id":"1","text":")" + kPrivate + R"(","color":"#CDF1FF","url":"u")";
  struct Case {
    std::vector<std::string> write;
    int status;
    std::string mentions;
  };
  // Goes with inputs below, entry by entry, so the two arrays must keep the same length and order.
  // The texts are what check has to mention.
  const Case cases[] = {
      {{"-data-file", "-"}, 0, "2 techniques"}, {{"-data", "5b5d"}, 0, "empty"},
      {{"-data-file", "-"}, 1, "index 1"},      {{"-data", "7b7d"}, 1, "not a list"},
      {{"-data", "5b"}, 1, "not a list"},       {{"-string", "[]"}, 1, "string"},
  };
  // Standard input for each case, empty where the value is on the command line. In the third, the
  // second record has no url; positions count from 0, so the message says "index 1".
  const std::string inputs[] = {
      "[" + record(full) + "," + record(full) + "]",
      "",
      "[" + record(full) + "," + record(R"("id":"2","text":")" + kPrivate + R"(","color":"c")") +
          "]",
      "",
      "",
      "",
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    std::vector<std::string> write = {"write", "group.test", "TechniqueData"};
    write.insert(write.end(), c.write.begin(), c.write.end());
    // Storing succeeds even for the broken lists; judging them is left to check.
    ASSERT_EQ(run(write, inputs[i]).status, 0);
    Outcome checked = run({"check", "group.test"});
    EXPECT_EQ(checked.status, c.status) << c.mentions << checked.err;
    // A good list is reported on standard output, a bad one on standard error.
    const std::string& said = c.status == 0 ? checked.out : checked.err;
    EXPECT_TRUE(isOneLine(said)) << said;
    EXPECT_NE(said.find(c.mentions), std::string::npos) << said;
    EXPECT_EQ((checked.out + checked.err).find("PRIVATE"), std::string::npos) << said;
  }
  ASSERT_EQ(run({"delete", "group.test", "TechniqueData"}).status, 0);
  // Having no technique list at all is a failure too, unlike having an empty one.
  EXPECT_EQ(run({"check", "group.test"}).status, 1);
}

// A value is read with the suite's limit as its cap, and what cannot be stored is refused before
// anything is written: the techniques already there stay.
TEST_F(DefaultsProgramTest, InputThatCannotBeStoredIsRefusedAndKeepsTheOldValue) {
  ASSERT_EQ(run({"write", "group.test", "TechniqueData", "-data", "5b5d"}).status, 0);
  // One byte over the limit, as a hole that costs no disk.
  const fs::path oversized = folder_ / "oversized.json";
  std::ofstream(oversized).close();
  // The limit comes from the library, so the test follows if it changes.
  fs::resize_file(oversized, foundation::UserDefaults::valueLengthLimit() + 1);
  // Reading the start of a process's own memory fails with EIO, whoever runs the test.
  for (const std::string& source :
       {oversized.string(), folder_.string(), std::string("/proc/self/mem"),
        std::string("/nonexistent/file"), std::string("/dev/zero")}) {
    Outcome result = run({"write", "group.test", "TechniqueData", "-data-file", source});
    // The command line is valid and the source is at fault, hence 1 instead of 2.
    EXPECT_EQ(result.status, 1) << source;
    EXPECT_TRUE(isOneLine(result.err)) << result.err;
    // The message must say which file it could not take.
    EXPECT_NE(result.err.find(source), std::string::npos) << result.err;
  }
  EXPECT_EQ(foundation::UserDefaults::open("group.test", groups_)->data("TechniqueData"),
            foundation::Data("[]"));
}

TEST_F(DefaultsProgramTest, OutputThatCannotBeWrittenIsAFailure) {
  ASSERT_EQ(run({"write", "group.test", "TechniqueData", "-data", "5b5d"}).status, 0);
  for (auto command :
       std::vector<std::vector<std::string>>{{"read", "group.test", "TechniqueData"},
                                             {"read", "group.test", "--json"},
                                             {"read-type", "group.test", "TechniqueData"},
                                             {"export", "group.test", "-"},
                                             {"check", "group.test"},
                                             {"--version"},
                                             {"--help"},
                                             {"write", "--help"}}) {
    // Every write to /dev/full fails for lack of space. Such an error may not show until buffered
    // output is flushed, so the program has to look at the result of that too. Standard error
    // still goes to its own file.
    Outcome result = run(command, "", "/dev/full");
    EXPECT_EQ(result.status, 1) << command[0];
    EXPECT_TRUE(isOneLine(result.err)) << result.err;
  }
  // Here the device is the export's target, and no longer its standard output.
  Outcome toDevice = run({"export", "group.test", "/dev/full"});
  EXPECT_EQ(toDevice.status, 1);
  EXPECT_TRUE(isOneLine(toDevice.err)) << toDevice.err;
  // An export that wrote a new file and moved it over the target would have replaced the device
  // with a regular file.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace tests

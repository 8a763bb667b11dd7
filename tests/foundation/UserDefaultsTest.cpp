#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"

namespace tests {
namespace {

using namespace foundation;

namespace fs = std::filesystem;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr UserDefaults::Use kUses[] = {UserDefaults::Use::reading, UserDefaults::Use::writing};

class UserDefaultsTest : public testing::Test {
 protected:
  fs::path file(const char* group = "group.test") const {
    return groups_ / group / "defaults.sqlite3";
  }
  UserDefaults openSuite(const char* group = "group.test",
                         UserDefaults::Use use = UserDefaults::Use::reading) const {
    auto suite = UserDefaults::open(group, groups_, use);
    EXPECT_TRUE(suite);
    return std::move(*suite);
  }
  void writeFile(const fs::path& path, std::string_view bytes) const {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Runs `sql` on the suite's file through its own connection, as another program would.
  void runSQL(const fs::path& path, const char* sql) const {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(database);
    sqlite3_close(database);
  }

  TemporaryFolder folder_{"settings-test"};
  const fs::path groups_ = folder_.path();
};

TEST_F(UserDefaultsTest, OpensOnlyGroupIdentifiersAndCreatesNothing) {
  for (const char* name : {"group.app.tovel.shared", "a", "A-b_c.9", "x.."})
    EXPECT_TRUE(UserDefaults::open(name, groups_)) << name;
  for (const std::string& name :
       {std::string(), std::string("."), std::string(".."), std::string(".hidden"),
        std::string("a/b"), std::string("../escape"), std::string("/etc"), std::string("a b"),
        std::string("caf\xC3\xA9"), std::string("a\0b", 3), std::string(256, 'a')})
    EXPECT_FALSE(UserDefaults::open(name, groups_)) << name;
  EXPECT_TRUE(fs::is_empty(groups_));
}

TEST_F(UserDefaultsTest, AMissingSuiteReadsEmptyAndTheFirstWriteCreatesIt) {
  fs::remove(groups_);
  auto suite = openSuite();
  EXPECT_FALSE(suite.data("TechniqueData"));
  EXPECT_EQ(suite.integer("Counter"), 0);
  EXPECT_TRUE(suite.dictionaryRepresentation().empty());
  suite.removeObject("Counter");
  EXPECT_FALSE(fs::exists(groups_));

  suite.setInteger(7, "Counter");
  EXPECT_EQ(suite.integer("Counter"), 7);
  EXPECT_EQ(openSuite().integer("Counter"), 7);
  EXPECT_EQ(fileBytes(file()).substr(18, 2), "\x02\x02");  // the header's WAL version bytes
}

TEST_F(UserDefaultsTest, KeepsEachValueWithItsType) {
  auto suite = openSuite();
  const std::string binary("\x00\xFF\x01", 3);
  suite.setData(Data(binary), "data");
  suite.setData(Data(), "emptyData");
  suite.setString("text", "string");
  suite.setDouble(2.5, "real");
  suite.setInteger(kMin, "integer");
  suite.setInteger(1, "replaced");
  suite.setString("now a text", "replaced");

  auto reopened = openSuite();
  EXPECT_EQ(reopened.data("data"), Data(binary));
  EXPECT_EQ(reopened.data("emptyData"), Data());
  EXPECT_FALSE(reopened.data("string"));
  EXPECT_FALSE(reopened.data("integer"));
  EXPECT_EQ(reopened.dictionaryRepresentation(),
            (std::vector<UserDefaults::Entry>{{"data", Data(binary)},
                                              {"emptyData", Data()},
                                              {"integer", kMin},
                                              {"real", 2.5},
                                              {"replaced", std::string("now a text")},
                                              {"string", std::string("text")}}));

  reopened.removeObject("data");
  reopened.removeObject("absent");
  EXPECT_FALSE(openSuite().object("data"));
  reopened.removeAllObjects();
  EXPECT_TRUE(openSuite().dictionaryRepresentation().empty());
}

TEST_F(UserDefaultsTest, ReadsIntegersFromEveryKindOfValue) {
  struct Case {
    const char* key;
    UserDefaults::Value stored;
    std::int64_t read;
  };
  const Case cases[] = {
      {"integer", std::int64_t(-5), -5},
      {"largest", kMax, kMax},
      {"realDown", 2.9, 2},
      {"realUp", -2.9, -2},
      {"realHuge", 1e30, kMax},
      {"realTiny", -1e30, kMin},
      {"textLeading", std::string("  42abc"), 42},
      {"textSigned", std::string("-17"), -17},
      {"textPlus", std::string("+8"), 8},
      {"textNone", std::string("abc"), 0},
      {"textEmpty", std::string(), 0},
      {"textHuge", std::string("99999999999999999999"), kMax},
      {"textFraction", std::string("3.9"), 3},
      {"data", Data("12"), 0},
  };
  auto suite = openSuite();
  for (const auto& c : cases) {
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::int64_t>) suite.setInteger(value, c.key);
          if constexpr (std::is_same_v<T, double>) suite.setDouble(value, c.key);
          if constexpr (std::is_same_v<T, std::string>) suite.setString(value, c.key);
          if constexpr (std::is_same_v<T, Data>) suite.setData(value, c.key);
        },
        c.stored);
  }
  for (const auto& c : cases) EXPECT_EQ(suite.integer(c.key), c.read) << c.key;
  EXPECT_EQ(suite.integer("absent"), 0);
}

TEST_F(UserDefaultsTest, WhatIsNotASuiteOpensNoneAndStaysAsItWas) {
  writeFile(file("garbage"), "this is not a database, just the user's file\n");
  runSQL(groups_ / "foreign.sqlite3", "CREATE TABLE other (x); INSERT INTO other VALUES (1);");
  fs::create_directories(file("foreign").parent_path());
  fs::rename(groups_ / "foreign.sqlite3", file("foreign"));
  fs::create_directories(file("folder"));

  for (UserDefaults::Use use : kUses) {
    for (const char* group : {"garbage", "foreign", "folder"}) {
      std::string before = fs::is_regular_file(file(group)) ? fileBytes(file(group)) : "";
      EXPECT_FALSE(UserDefaults::open(group, groups_, use)) << group;
      if (!before.empty()) {
        EXPECT_EQ(fileBytes(file(group)), before) << group;
      }
      EXPECT_FALSE(fs::exists(file(group).string() + "-wal")) << group;
    }
  }

  writeFile(file("empty"), "");
  auto empty = openSuite("empty");
  EXPECT_TRUE(empty.dictionaryRepresentation().empty());
  empty.setInteger(1, "k");
  EXPECT_EQ(openSuite("empty").integer("k"), 1);
}

// The reason tells a file that is no suite from a suite that cannot be read now, so that the
// main app's side never calls a sound suite damaged.
TEST_F(UserDefaultsTest, OpeningSaysWhyThereIsNoSuite) {
  writeFile(file("garbage"), "this is not a database, just the user's file\n");
  runSQL(groups_ / "foreign.sqlite3", "CREATE TABLE other (x);");
  fs::create_directories(file("foreign").parent_path());
  fs::rename(groups_ / "foreign.sqlite3", file("foreign"));
  fs::create_directories(file("folder"));
  struct Case {
    const char* group;
    const char* reason;
  };
  for (const Case& c :
       {Case{"garbage", "file is not a database"}, Case{"foreign", "no such table"},
        Case{"folder", "not a readable file"}, Case{"../escape", "not a group identifier"}}) {
    try {
      UserDefaults::openOrThrow(c.group, groups_);
      ADD_FAILURE() << c.group << " opened";
    } catch (const UserDefaultsError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
          << c.group << ": " << error.what();
    }
  }
  EXPECT_NO_THROW(UserDefaults::openOrThrow("absent", groups_));
}

TEST_F(UserDefaultsTest, AWriteThatFailsSaysWhyAndLeavesTheOldValue) {
  openSuite().setInteger(1, "Counter");
  for (UserDefaults::Use use : kUses) {
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto suite = openSuite("group.test", use);
    auto started = std::chrono::steady_clock::now();
    try {
      suite.setInteger(2, "Counter");
      ADD_FAILURE() << "the write went through a held lock";
    } catch (const UserDefaultsError& error) {
      EXPECT_NE(std::string(error.what()).find("locked"), std::string::npos) << error.what();
    }
    // The busy timeout waited for the other writer before giving up.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(suite.integer("Counter"), 1);
    EXPECT_EQ(openSuite().integer("Counter"), 1);
  }
}

// An open suite reads what another program wrote since its last read: no read keeps an old
// snapshot of the file.
TEST_F(UserDefaultsTest, EachReadSeesWritesOfOtherPrograms) {
  openSuite().setInteger(1, "Counter");
  for (UserDefaults::Use use : kUses) {
    auto suite = openSuite("group.test", use);
    EXPECT_EQ(suite.integer("Counter"), 1);
    runSQL(file(), "UPDATE defaults SET value = 2 WHERE key = 'Counter'");
    EXPECT_EQ(suite.integer("Counter"), 2);
    suite.setInteger(3, "Counter");
    runSQL(file(), "UPDATE defaults SET value = 4 WHERE key = 'Counter'");
    EXPECT_EQ(suite.integer("Counter"), 4);
    runSQL(file(), "UPDATE defaults SET value = 1 WHERE key = 'Counter'");
  }
}

}  // namespace
}  // namespace tests

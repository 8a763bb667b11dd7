/*
 * Checks settings suites, each an SQLite file in a folder named after its group. The tests write
 * through one handle and read through another, or through plain SQLite, so they see what the file
 * holds and not what a handle remembers. They cover value types and conversions, files without
 * tags, files that are no suites, locking between writers, and the size of the write-ahead log.
 * The fixture gives each test its own temporary folder, and many cases run for both ways of
 * opening a suite.
 */
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/foundation/SQLiteConnection.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SuiteWriteLock.h"
#include "tests/support/TemporaryFolder.h"

namespace tests {
namespace {

using namespace foundation;

namespace fs = std::filesystem;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// Both ways of opening; the tests that loop over them expect the same behaviour, writes included,
// as a suite opened for reading can write too.
constexpr UserDefaults::Use kUses[] = {UserDefaults::Use::reading, UserDefaults::Use::writing};

// Holds the folder that contains the groups, and helpers that open suites and prepare files in it.
// GoogleTest builds a new fixture for each test, so no file passes from one test to the next.
class UserDefaultsTest : public testing::Test {
 protected:
  fs::path file(const char* group = "group.test") const {
    return groups_ / group / "defaults.sqlite3";
  }
  // Each call opens the file anew, so comparing through a second suite shows that a value was
  // stored.
  UserDefaults openSuite(const char* group = "group.test",
                         UserDefaults::Use use = UserDefaults::Use::reading) const {
    auto suite = UserDefaults::open(group, groups_, use);
    EXPECT_TRUE(suite);
    return std::move(*suite);
  }
  void writeFile(const fs::path& path, std::string_view bytes) const {
    // An output stream creates a file but not its folders.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Runs `sql` on the suite's file through its own connection, as another program would.
  void runSQL(const fs::path& path, const char* sql) const {
    sqlite3* database = nullptr;
    // This creates the database file if it is missing, but not its folder. On failure ASSERT
    // leaves this helper only, and the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(database);
    sqlite3_close(database);
  }

  // Must stay declared before groups_, which is initialised from its path; members are initialised
  // in the order of their declaration.
  TemporaryFolder folder_{"settings-test"};
  const fs::path groups_ = folder_.path();
};

TEST_F(UserDefaultsTest, OpensOnlyGroupIdentifiersAndCreatesNothing) {
  // Dots are fine inside or at the end of a name, so "x.." opens, while a leading dot is refused
  // below and with it both "." and "..".
  for (const char* name : {"group.app.tovel.shared", "a", "A-b_c.9", "x.."})
    EXPECT_TRUE(UserDefaults::open(name, groups_)) << name;
  // The lengths matter: the name with a NUL inside is built with its size, or it would shrink to
  // the valid "a". A name of 256 characters is too long.
  for (const std::string& name :
       {std::string(), std::string("."), std::string(".."), std::string(".hidden"),
        std::string("a/b"), std::string("../escape"), std::string("/etc"), std::string("a b"),
        std::string("caf\xC3\xA9"), std::string("a\0b", 3), std::string(256, 'a')})
    EXPECT_FALSE(UserDefaults::open(name, groups_)) << name;
  // The accepted names must not leave a folder or file behind either, because opening alone
  // creates nothing.
  EXPECT_TRUE(fs::is_empty(groups_));
}

TEST_F(UserDefaultsTest, AMissingSuiteReadsEmptyAndTheFirstWriteCreatesIt) {
  // Removes even the folder that holds the groups, so the first write has to create the whole
  // path.
  fs::remove(groups_);
  auto suite = openSuite();
  EXPECT_FALSE(suite.data("TechniqueData"));
  EXPECT_EQ(suite.integer("Counter"), 0);
  EXPECT_TRUE(suite.dictionaryRepresentation().empty());
  // Removing a key is a write by name, but with no suite there is nothing to remove, so it must
  // not create the file.
  suite.removeObject("Counter");
  EXPECT_FALSE(fs::exists(groups_));

  suite.setInteger(7, "Counter");
  EXPECT_EQ(suite.integer("Counter"), 7);
  EXPECT_EQ(openSuite().integer("Counter"), 7);
  EXPECT_EQ(fileBytes(file()).substr(18, 2), "\x02\x02");  // the header's WAL version bytes
}

TEST_F(UserDefaultsTest, KeepsEachValueWithItsType) {
  auto suite = openSuite();
  // The length is given because the bytes contain a NUL, at which a plain literal would end.
  const std::string binary("\x00\xFF\x01", 3);
  suite.setData(Data(binary), "data");
  // An empty value is still a value: it must read back as empty data and not as absent.
  suite.setData(Data(), "emptyData");
  suite.setString("text", "string");
  suite.setDouble(2.5, "real");
  suite.setInteger(kMin, "integer");
  suite.setInteger(1, "replaced");
  // A second write under the same key replaces the type along with the value.
  suite.setString("now a text", "replaced");

  auto reopened = openSuite();
  EXPECT_EQ(reopened.data("data"), Data(binary));
  EXPECT_EQ(reopened.data("emptyData"), Data());
  EXPECT_FALSE(reopened.data("string"));
  EXPECT_FALSE(reopened.data("integer"));
  // Lent without a copy: the same bytes, or none alike.
  for (const char* key : {"data", "emptyData", "string", "integer", "absent"}) {
    // Stays unset unless the callback runs, so the comparison below also shows that nothing is
    // lent for a text, an integer or an absent key.
    std::optional<Data> lent;
    EXPECT_EQ(reopened.readData(key, [&](std::string_view bytes) { lent = Data(bytes); }),
              reopened.data(key).has_value())
        << key;
    EXPECT_EQ(lent, reopened.data(key)) << key;
  }
  // Entries come back sorted by key, not in the order they were written, so this list has to be
  // kept sorted.
  EXPECT_EQ(reopened.dictionaryRepresentation(),
            (std::vector<UserDefaults::Entry>{{"data", Data(binary)},
                                              {"emptyData", Data()},
                                              {"integer", kMin},
                                              {"real", 2.5},
                                              {"replaced", std::string("now a text")},
                                              {"string", std::string("text")}}));

  reopened.removeObject("data");
  // Removing a key that is not there is no error.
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
  // Reals lose their fraction towards zero, 2.9 to 2 and -2.9 to -2, and clamp at the 64-bit
  // limits. Texts give the number they begin with after leading spaces, so "  42abc" is 42, and 0
  // if there is none. Data, arrays and dictionaries give 0 even when they hold digits.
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
      {"true", true, 1},
      {"false", false, 0},
      {"array", UserDefaults::Array{"7", "8"}, 0},
      {"dictionary", UserDefaults::Dictionary{{"1", "2"}}, 0},
  };
  auto suite = openSuite();
  for (const auto& c : cases) suite.setObject(c.stored, c.key);
  for (const auto& c : cases) EXPECT_EQ(suite.integer(c.key), c.read) << c.key;
  EXPECT_EQ(suite.integer("absent"), 0);
}

// What a reader that knows no tags sees in the file decides how the other programs read a value:
// a boolean as INTEGER 0/1, an array or dictionary as a TEXT that reads as integer 0 and as no
// data.
TEST_F(UserDefaultsTest, BooleansArraysAndDictionariesKeepTheirKind) {
  // Beside the value stand the storage class and the tag expected in the file; a null tag means
  // that the column is NULL, as SQLite's own type already tells the kind.
  struct Case {
    const char* key;
    UserDefaults::Value stored;
    const char* storageClass;
    const char* tag;
  };
  // The integer 1 and the text ["a"] would look just like a boolean and an array if there were no
  // tag; these rows check that they are not mistaken for them.
  const Case cases[] = {
      {"bool", true, "integer", "bool"},
      {"array", UserDefaults::Array{"a", "", "caf\xC3\xA9", "\"[1]\""}, "text", "array"},
      {"emptyArray", UserDefaults::Array{}, "text", "array"},
      {"dictionary", UserDefaults::Dictionary{{"k", "v"}, {"", "empty key"}}, "text", "dict"},
      {"integer", std::int64_t(1), "integer", nullptr},
      {"data", Data("[]"), "blob", nullptr},
      {"text", std::string("[\"a\"]"), "text", nullptr},
  };
  auto suite = openSuite();
  for (const auto& c : cases) suite.setObject(c.stored, c.key);
  auto reopened = openSuite();
  for (const auto& c : cases) {
    EXPECT_EQ(reopened.object(c.key), c.stored) << c.key;
    // Only a blob reads as data; an array or dictionary is stored as text and must not come out
    // here.
    EXPECT_EQ(reopened.data(c.key).has_value(), c.storageClass == std::string("blob")) << c.key;
  }

  // A plain connection shows the columns as they are stored, past the conversions of the class
  // under test.
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file().c_str(), &database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(database, "SELECT typeof(value), type FROM defaults WHERE key = ?1",
                               -1, &statement, nullptr),
            SQLITE_OK);
  for (const auto& c : cases) {
    // SQLITE_STATIC makes SQLite keep the pointer without a copy, which is fine for a literal that
    // outlives the statement.
    sqlite3_bind_text(statement, 1, c.key, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW) << c.key;
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), c.storageClass)
        << c.key;
    auto* tag = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    // A NULL column arrives as a null pointer, from which no std::string may be built; both sides
    // turn it into an empty text first.
    EXPECT_EQ(tag ? std::string(tag) : "", c.tag ? c.tag : "") << c.key;
    // A statement that has been stepped must be reset before the next key can be bound to it.
    sqlite3_reset(statement);
  }
  // Finalize comes first, since sqlite3_close refuses to close a connection that still has
  // statements.
  sqlite3_finalize(statement);
  sqlite3_close(database);

  // A tag that does not fit its value is ignored: the value reads as SQLite stored it.
  runSQL(file(),
         "UPDATE defaults SET type = 'bool' WHERE key = 'data';"
         "UPDATE defaults SET type = 'array' WHERE key = 'dictionary';"
         "UPDATE defaults SET type = 'dict' WHERE key = 'integer';");
  // These reads use the suite opened before the tags were changed, so they also show that it does
  // not hold on to old values.
  EXPECT_EQ(reopened.data("data"), Data("[]"));
  // The value comes back as the JSON text in the column, where the empty key stands before "k"
  // although the table above lists it second.
  EXPECT_EQ(reopened.object("dictionary"),
            UserDefaults::Value(std::string("{\"\":\"empty key\",\"k\":\"v\"}")));
  EXPECT_EQ(reopened.object("integer"), UserDefaults::Value(std::int64_t(1)));
}

// Suites written before values were tagged have no type column: they read as before, and their
// first write adds the column without touching a stored value.
TEST_F(UserDefaultsTest, ASuiteWithoutTagsReadsAsBeforeAndGainsThemOnItsFirstWrite) {
  // SQLite does not create folders, so the group's folder has to exist before the old table can be
  // made in it.
  fs::create_directories(file().parent_path());
  runSQL(file(),
         "PRAGMA journal_mode=WAL;"
         "CREATE TABLE defaults (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
         "INSERT INTO defaults VALUES ('TechniqueData', CAST('[]' AS BLOB)),"
         " ('TechniqueWidgetLastBackgroundIndex', 4), ('real', 2.5), ('text', 'x');");
  // Puts each row into one text as key, type and bytes, so the text 'x' gives text:text:78. It
  // does not name the type column, so the same query works before and after that column is added.
  const char* kStored =
      "SELECT group_concat(key || ':' || typeof(value) || ':' || hex(value), ' ') "
      "FROM defaults ORDER BY key";
  // Opens and closes its own read-only connection for each call, so it changes nothing and reads
  // the current state of the file.
  auto stored = [&] {
    sqlite3* database = nullptr;
    sqlite3_open_v2(file().c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, kStored, -1, &statement, nullptr);
    std::string text;
    if (sqlite3_step(statement) == SQLITE_ROW)
      text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return text;
  };
  const std::string before = stored();
  const std::vector<UserDefaults::Entry> entries = {
      {"TechniqueData", Data("[]")},
      {"TechniqueWidgetLastBackgroundIndex", std::int64_t(4)},
      {"real", 2.5},
      {"text", std::string("x")}};
  // Reading must work without the column in both uses, before any write has had a chance to add
  // it.
  for (UserDefaults::Use use : kUses) {
    auto suite = openSuite("group.test", use);
    EXPECT_EQ(suite.dictionaryRepresentation(), entries);
    EXPECT_EQ(suite.integer("TechniqueWidgetLastBackgroundIndex"), 4);
  }

  auto writer = openSuite("group.test", UserDefaults::Use::writing);
  // A boolean needs a tag, so this write cannot be stored as such until the column exists.
  writer.setBool(true, "flag");
  EXPECT_EQ(openSuite().object("flag"), UserDefaults::Value(true));
  // Takes the new row away again, so that the rows can be compared with those from before the
  // column was added.
  writer.removeObject("flag");
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(openSuite().dictionaryRepresentation(), entries);
}

TEST_F(UserDefaultsTest, ReplacingTheWholeSuiteIsAllOrNothing) {
  auto suite = openSuite();
  suite.setInteger(4, "TechniqueWidgetLastBackgroundIndex");
  suite.setString("kept", "old");
  const auto before = suite.dictionaryRepresentation();

  // The first entry can be stored and the second cannot, as its array holds bytes that are not
  // UTF-8. If the call stopped halfway, "a" would remain or the old values would be gone.
  std::vector<UserDefaults::Entry> unstorable = {{"a", std::int64_t(1)},
                                                 {"b", UserDefaults::Array{"not UTF-8 \xFF"}}};
  EXPECT_THROW(suite.replaceAllObjects(unstorable), UserDefaultsError);
  EXPECT_EQ(openSuite().dictionaryRepresentation(), before);

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &holder), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and leave
  // the suite free to go ahead.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // These values are fine, so the lock alone makes this fail, and the old contents must again be
  // whole.
  EXPECT_THROW(suite.replaceAllObjects({{"a", std::int64_t(1)}}), UserDefaultsError);
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_EQ(openSuite().dictionaryRepresentation(), before);

  // Listed in key order, as that is how the suite returns them. Comparing the whole list also
  // shows that the two old keys are gone.
  const std::vector<UserDefaults::Entry> replacement = {{"a", true}, {"b", Data("x")}};
  suite.replaceAllObjects(replacement);
  EXPECT_EQ(openSuite().dictionaryRepresentation(), replacement);
}

TEST_F(UserDefaultsTest, WhatIsNotASuiteOpensNoneAndStaysAsItWas) {
  writeFile(file("garbage"), "this is not a database, just the user's file\n");
  // A sound SQLite database without the table of a suite. It is made directly in the groups
  // folder, which exists, and moved into its group's folder once that has been created.
  runSQL(groups_ / "foreign.sqlite3", "CREATE TABLE other (x); INSERT INTO other VALUES (1);");
  fs::create_directories(file("foreign").parent_path());
  fs::rename(groups_ / "foreign.sqlite3", file("foreign"));
  // Makes a folder in the very place where the database file would be.
  fs::create_directories(file("folder"));

  for (UserDefaults::Use use : kUses) {
    for (const char* group : {"garbage", "foreign", "folder"}) {
      // The folder has no bytes to compare, so its text stays empty and the comparison below is
      // skipped for it.
      std::string before = fs::is_regular_file(file(group)) ? fileBytes(file(group)) : "";
      EXPECT_FALSE(UserDefaults::open(group, groups_, use)) << group;
      if (!before.empty()) {
        EXPECT_EQ(fileBytes(file(group)), before) << group;
      }
      // Opening must not switch a file that is no suite to write-ahead logging, which would leave
      // this file beside it.
      EXPECT_FALSE(fs::exists(file(group).string() + "-wal")) << group;
    }
  }

  // A file of length zero is a valid empty database to SQLite, so unlike the garbage above it
  // opens as a suite without values and can be written.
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
      // Looks for a part of the message only, so the wording around the reason may change without
      // breaking this.
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
          << c.group << ": " << error.what();
    }
  }
  // A missing file is not a failure; it opens as an empty suite.
  EXPECT_NO_THROW(UserDefaults::openOrThrow("absent", groups_));
}

TEST_F(UserDefaultsTest, AWriteThatFailsSaysWhyAndLeavesTheOldValue) {
  // Stored before the lock is taken, so there is an old value that the failed writes must leave in
  // place.
  openSuite().setInteger(1, "Counter");
  // Carries the outcome out of the thread together with its suite, so the same suite can be read
  // again after its write has failed.
  struct Attempt {
    UserDefaults suite;
    std::string error;
    std::chrono::steady_clock::duration waited;
  };
  SuiteWriteLock lock(file());
  ASSERT_TRUE(lock.held());
  // Each use waits out the whole lock wait, both at once.
  std::vector<std::future<Attempt>> attempts;
  // With one thread for each use the test takes one lock wait and not two.
  for (UserDefaults::Use use : kUses)
    attempts.push_back(std::async(std::launch::async, [this, use] {
      // Opening works although another writer holds the lock, and it happens before the clock
      // starts, so the time measured is that of the write alone.
      Attempt attempt{openSuite("group.test", use), "", {}};
      auto started = std::chrono::steady_clock::now();
      try {
        attempt.suite.setInteger(2, "Counter");
        ADD_FAILURE() << "the write went through a held lock";
      } catch (const UserDefaultsError& error) {
        attempt.error = error.what();
      }
      attempt.waited = std::chrono::steady_clock::now() - started;
      return attempt;
    }));
  for (auto& pending : attempts) {
    Attempt attempt = pending.get();
    EXPECT_NE(attempt.error.find("locked"), std::string::npos) << attempt.error;
    // The write waited for the other writer before giving up.
    EXPECT_GE(attempt.waited, SQLiteConnection::kLockWait);
    // The lock is still held here: a writer does not block readers, and they see the last
    // committed value.
    EXPECT_EQ(attempt.suite.integer("Counter"), 1);
  }
  lock.release();
  EXPECT_EQ(openSuite().integer("Counter"), 1);
}

// The main app's write is not refused while another holds the lock for a while: it waits, and
// goes through once the lock is let go.
TEST_F(UserDefaultsTest, AWriteWaitsOutAnotherWritersLock) {
  openSuite().setInteger(1, "Counter");
  SuiteWriteLock lock(file());
  ASSERT_TRUE(lock.held());
  std::vector<std::future<void>> writes;
  for (UserDefaults::Use use : kUses)
    writes.push_back(std::async(std::launch::async, [this, use] {
      auto suite = openSuite("group.test", use);
      // The two uses write different numbers, 2 and 3, and either may come last, so the check at
      // the end accepts both.
      EXPECT_NO_THROW(suite.setInteger(use == UserDefaults::Use::reading ? 2 : 3, "Counter"));
    }));
  // Longer than writers used to wait.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  // Has to come before the get calls, which would otherwise block until the writes had given up.
  lock.release();
  for (auto& write : writes) write.get();
  const std::int64_t counter = openSuite().integer("Counter");
  // Not 1, the value from before, so at least one of the waiting writes has reached the file.
  EXPECT_TRUE(counter == 2 || counter == 3) << counter;
}

// A suite held open, as a long-lived extension holds it, keeps its write-ahead log file for as
// long as it is open. Once a long write has been copied into the database, the next write cuts
// the log back to its limit instead of leaving it at that write's length.
TEST_F(UserDefaultsTest, TheWriteAheadLogShrinksBackAfterALongWrite) {
  const fs::path log = file().string() + "-wal";
  // Stays open to the end: SQLite deletes the log when the last connection closes, and then there
  // would be no file to measure.
  auto held = openSuite("group.test", UserDefaults::Use::writing);
  held.setInteger(1, "Counter");
  // Six million bytes fill about 1,465 pages at SQLite's default page size of 4,096, above its
  // default limit of 1,000 pages for copying the log into the database.
  auto writer = openSuite("group.test", UserDefaults::Use::writing);
  // More pages than SQLite lets the log hold before it copies them into the database.
  writer.setData(Data(std::string(6'000'000, 'x')), "TechniqueData");
  // Makes sure that the log really grew; if it had not, the size check after the next write would
  // prove nothing.
  ASSERT_GT(fs::file_size(log), 6'000'000u);
  // A small write is enough: it starts the log again from its beginning, and that is when the file
  // is cut back.
  writer.setInteger(2, "Counter");
  EXPECT_LE(fs::file_size(log), std::uintmax_t(SQLiteConnection::kJournalSizeLimitBytes));
  // Read through the other suite, so cutting the log has lost neither the short write nor the long
  // one.
  EXPECT_EQ(held.integer("Counter"), 2);
  EXPECT_EQ(held.data("TechniqueData")->size(), 6'000'000u);
}

// An open suite reads what another program wrote since its last read: no read keeps an old
// snapshot of the file.
TEST_F(UserDefaultsTest, EachReadSeesWritesOfOtherPrograms) {
  openSuite().setInteger(1, "Counter");
  for (UserDefaults::Use use : kUses) {
    auto suite = openSuite("group.test", use);
    EXPECT_EQ(suite.integer("Counter"), 1);
    // Changes the value through another connection while the suite stays open, between two of its
    // reads.
    runSQL(file(), "UPDATE defaults SET value = 2 WHERE key = 'Counter'");
    EXPECT_EQ(suite.integer("Counter"), 2);
    // The suite's own write must not make it keep the number it wrote, so another outside change
    // follows and has to be seen as well.
    suite.setInteger(3, "Counter");
    runSQL(file(), "UPDATE defaults SET value = 4 WHERE key = 'Counter'");
    EXPECT_EQ(suite.integer("Counter"), 4);
    // Puts back the value that the first check of the next round expects.
    runSQL(file(), "UPDATE defaults SET value = 1 WHERE key = 'Counter'");
  }
}

}  // namespace
}  // namespace tests

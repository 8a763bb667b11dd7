#include "technique/TechniqueStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <set>
#include <variant>

#include "tests/support/FileBytes.h"
#include "tests/support/TemporarySuite.h"
#include "tests/technique/TechniqueJSON.h"

namespace tests {
namespace {

using namespace tovel;

using namespace std::string_literals;

constexpr std::int64_t kUntouched = 4;  // a counter value no situation writes

class TechniqueStoreTest : public TemporarySuite {
 protected:
  // One timeline request's use of the store: pick a technique, then advance the counter.
  struct Outcome {
    std::optional<WidgetTechnique> technique;
    std::optional<std::int64_t> backgroundIndex;
    std::string printed;
  };
  Outcome request() const {
    Outcome outcome;
    testing::internal::CaptureStdout();
    if (auto store = TechniqueStore::open()) {
      outcome.technique = store->randomTechnique();
      if (outcome.technique) outcome.backgroundIndex = store->advanceBackgroundIndex();
    }
    outcome.printed = testing::internal::GetCapturedStdout();
    return outcome;
  }
};

TEST_F(TechniqueStoreTest, EachSituationOfARequest) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;  // none: nothing under "TechniqueData"
    bool printsLine;
    bool yieldsTechnique;
  };
  const Case cases[] = {
      {"nothing stored", std::nullopt, false, false},
      {"an object, not an array", techniqueJSON("1"), true, false},
      {"an empty array", "[]", false, false},
      {"one record", "[" + techniqueJSON("1") + "]", false, true},
      {"one element lacks color", "[" + techniqueJSON("1") + R"(,{"id":"2","text":"t","url":"u"}])",
       true, false},
      {"not JSON at all", "\x01\x02 binary", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto defaults = suite();
    defaults.removeObject(kTechniqueData);
    if (c.stored) defaults.setData(foundation::Data(*c.stored), kTechniqueData);
    defaults.setInteger(kUntouched, kCounter);

    auto outcome = request();
    EXPECT_EQ(outcome.technique.has_value(), c.yieldsTechnique);
    EXPECT_EQ(counter(), c.yieldsTechnique ? kUntouched + 1 : kUntouched);
    if (c.printsLine) {
      EXPECT_TRUE(outcome.printed.starts_with("Failed to decode available objects: "))
          << outcome.printed;
      EXPECT_EQ(outcome.printed.find('\n'), outcome.printed.size() - 1) << outcome.printed;
    } else {
      EXPECT_EQ(outcome.printed, "");
    }
    EXPECT_EQ(suite().data(kTechniqueData).has_value(), c.stored.has_value());
  }
}

TEST_F(TechniqueStoreTest, TheFailureLineNamesTheProblemButNotTheTechniques) {
  storeTechniques(R"([{"id":"secret-1","text":"my private plan","url":"u"}])");
  EXPECT_EQ(request().printed,
            "Failed to decode available objects: keyNotFound at [0]: no member \"color\"\n");
  storeTechniques(R"({"id":"secret-1"})");
  EXPECT_EQ(request().printed,
            "Failed to decode available objects: typeMismatch at the top level: expected an "
            "array, found an object\n");
}

TEST_F(TechniqueStoreTest, TheCounterStepsThroughItsCycle) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    std::optional<std::int64_t> stored;
    std::int64_t next;
  };
  const Case cases[] = {{std::nullopt, 1}, {0, 1},   {8, 9},  {9, 1},    {17, 9},
                        {18, 1},           {-5, -4}, {-9, 1}, {kMax, 8}, {kMin, -7}};
  storeTechniques("[" + techniqueJSON("1") + "]");
  for (const auto& c : cases) {
    auto defaults = suite();
    defaults.removeObject(kCounter);
    if (c.stored) defaults.setInteger(*c.stored, kCounter);
    EXPECT_EQ(request().backgroundIndex, c.next) << (c.stored ? *c.stored : -999);
    EXPECT_EQ(counter(), c.next);
  }
}

TEST_F(TechniqueStoreTest, PicksEveryPositionIncludingRepeats) {
  storeTechniques("[" + techniqueJSON("a") + "," + techniqueJSON("b") + "," + techniqueJSON("a") +
                  "]");
  std::set<std::string> seen;
  for (int i = 0; i < 60 && seen.size() < 2; ++i) seen.insert(request().technique->id);
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b"}));
}

TEST_F(TechniqueStoreTest, ACorruptSuiteFileGivesNoTechniqueAndStaysAsItWas) {
  std::filesystem::create_directories(suiteFile().parent_path());
  const std::string garbage = "SQLite format 3\0 but then nothing sensible at all"s;
  std::ofstream(suiteFile(), std::ios::binary) << garbage;
  auto outcome = request();
  EXPECT_FALSE(outcome.technique);
  EXPECT_EQ(outcome.printed, "");
  EXPECT_EQ(fileBytes(suiteFile()), garbage);
}

// The extension keeps its connection to the suite from request to request; what the main app
// wrote between two requests, or a suite it put in place of the old file, is what the next one
// sees.
TEST_F(TechniqueStoreTest, EachRequestSeesTheLatestWritesOfTheSuite) {
  storeTechniques("[" + techniqueJSON("1") + "]");
  storeCounter(2);
  EXPECT_EQ(request().technique->id, "1");
  EXPECT_EQ(counter(), 3);

  storeTechniques("[" + techniqueJSON("2") + "]");
  storeCounter(7);
  Outcome afterWrites = request();
  EXPECT_EQ(afterWrites.technique->id, "2");
  EXPECT_EQ(afterWrites.backgroundIndex, 8);

  std::filesystem::remove(suiteFile());
  std::filesystem::remove(suiteFile().string() + "-wal");
  std::filesystem::remove(suiteFile().string() + "-shm");
  EXPECT_FALSE(request().technique) << "the removed suite is still read";
  storeTechniques("[" + techniqueJSON("3") + "]");
  Outcome replaced = request();
  EXPECT_EQ(replaced.technique->id, "3");
  EXPECT_EQ(replaced.backgroundIndex, 1);
  EXPECT_EQ(counter(), 1);
}

// Root writes anywhere, so the request runs as an unprivileged user in a child process.
// A suite in a folder that takes no writes still shows its techniques: the counter write fails,
// the file stays as it was, and the request still has its number.
TEST_F(TechniqueStoreTest, AReadOnlyFolderShowsTheTechniqueWithItsNumberAndLeavesTheFile) {
  storeTechniques("[" + techniqueJSON("1") + "]");
  storeCounter(3);
  const std::string before = fileBytes(suiteFile());
  namespace fs = std::filesystem;
  fs::permissions(groups_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(suiteFile().parent_path(), fs::perms::owner_read | fs::perms::owner_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(suiteFile(), fs::perms::owner_read | fs::perms::others_read);

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    auto store = TechniqueStore::open();
    bool picked = store && store->randomTechnique();
    _exit(picked ? int(store->advanceBackgroundIndex()) : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the request crashed";
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_EQ(fileBytes(suiteFile()), before);
  EXPECT_EQ(counter(), 3);
}

// The main app reads the counter as an integer, so it is stored as one.
TEST_F(TechniqueStoreTest, TheCounterIsStoredAsAnInteger) {
  storeTechniques("[" + techniqueJSON("1") + "]");
  suite().setString("7", kCounter);
  EXPECT_EQ(request().backgroundIndex, 8);
  auto stored = suite().object(kCounter);
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(*stored));
}

// Each position of the list is equally likely, so a record stored twice of three comes about
// twice as often as the other.
TEST_F(TechniqueStoreTest, ARecordStoredTwiceIsPickedTwiceAsOften) {
  storeTechniques("[" + techniqueJSON("a") + "," + techniqueJSON("b") + "," + techniqueJSON("a") +
                  "]");
  auto store = TechniqueStore::open();
  ASSERT_TRUE(store);
  constexpr int kPicks = 3000;
  int a = 0;
  for (int i = 0; i < kPicks; ++i) a += store->randomTechnique()->id == "a";
  // 2000 expected; six standard deviations (about 26 each) either side.
  EXPECT_NEAR(a, 2000, 155);
}

}  // namespace
}  // namespace tests

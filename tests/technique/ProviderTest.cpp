#include "technique/Provider.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <set>
#include <thread>
#include <vector>

#include "platform/foundation/Calendar.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SuiteWriteLock.h"
#include "tests/support/TemporarySuite.h"
#include "tests/technique/TechniqueJSON.h"

namespace tests {
namespace {

using namespace tovel;

using foundation::Date;
using Timeline = widgetkit::Timeline<SimpleEntry>;

const Date kNow = *Date::fromISO8601("2026-12-18T10:00:00.250Z");
const Date kThreeHoursLater = *Date::fromISO8601("2026-12-18T13:00:00.250Z");

// `count` well-formed records whose ids start with `prefix`.
std::string techniqueList(int count, const std::string& prefix) {
  std::string json = "[";
  for (int i = 0; i < count; ++i)
    json += (i ? "," : "") + techniqueJSON(prefix + std::to_string(i));
  return json + "]";
}

Date threeHoursAfter(Date date) {
  return Date(date.instant() + std::chrono::hours(3));
}

class ProviderTest : public TemporarySuite {
 protected:
  void SetUp() override {
    TemporarySuite::SetUp();
    foundation::clock::fix(kNow);
  }
  void TearDown() override {
    foundation::clock::release();
    TemporarySuite::TearDown();
  }

  // The timeline, checking that the completion ran exactly once before getTimeline returned.
  Timeline timeline() const {
    std::vector<Timeline> received;
    Provider().getTimeline({}, [&](Timeline t) { received.push_back(std::move(t)); });
    EXPECT_EQ(received.size(), 1u);
    return received.at(0);
  }
};

TEST_F(ProviderTest, PlaceholderAndSnapshotShowLoadingWithoutTouchingTheSuite) {
  storeTechniques("{ not decodable");
  storeCounter(5);
  const widgetkit::TimelineProviderContext contexts[] = {
      {},
      {widgetkit::WidgetFamily::systemMedium, true},
      {widgetkit::WidgetFamily::accessoryInline}};
  testing::internal::CaptureStdout();
  for (const auto& context : contexts) {
    std::vector<SimpleEntry> entries = {Provider().placeholder(context)};
    Provider().getSnapshot(context, [&](const SimpleEntry& entry) { entries.push_back(entry); });
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& entry : entries) {
      EXPECT_EQ(entry.date, kNow);
      EXPECT_EQ(entry.technique.id, "2");
      EXPECT_EQ(entry.technique.url, "tovel-technique-widget://2");
      EXPECT_EQ(entry.backgroundIndex, 1);
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(counter(), 5);
}

TEST_F(ProviderTest, ATimelineCarriesTheNumberJustStored) {
  storeTechniques("[" + techniqueJSON("7") + "]");
  storeCounter(41);
  auto result = timeline();
  ASSERT_EQ(result.entries.size(), 1u);
  const SimpleEntry& entry = result.entries[0];
  EXPECT_EQ(entry.date, kNow);
  EXPECT_EQ(entry.technique.text, "Text 7");
  EXPECT_EQ(entry.backgroundIndex, 6);
  EXPECT_EQ(counter(), entry.backgroundIndex);
  EXPECT_EQ(result.policy, widgetkit::TimelineReloadPolicy::after(kThreeHoursLater));
}

TEST_F(ProviderTest, NineTimelinesCycleTheBackgrounds) {
  storeTechniques("[" + techniqueJSON("1") + "]");
  for (std::int64_t expected : {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}) {
    auto result = timeline();
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_EQ(result.entries[0].backgroundIndex, expected);
    EXPECT_EQ(result.entries[0].technique.id, "1");
  }
}

TEST_F(ProviderTest, NoTechniqueGivesNoEntriesAndTheSameReload) {
  const std::optional<std::string> situations[] = {std::nullopt, "[]", "[1]"};
  for (const auto& stored : situations) {
    if (stored) storeTechniques(*stored);
    testing::internal::CaptureStdout();
    auto result = timeline();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(result.entries.empty());
    EXPECT_EQ(result.policy.date, kThreeHoursLater);
  }
  setenv("APP_GROUPS_DIR", (groups_ / "missing").c_str(), 1);
  EXPECT_TRUE(timeline().entries.empty());
  EXPECT_FALSE(std::filesystem::exists(groups_ / "missing"));
}

TEST_F(ProviderTest, ReloadsAtTheFallbackReadingWhenThreeHoursLaterIsOutOfRange) {
  const Date lateNow = *Date::fromISO8601("9999-12-31T22:30:00Z");
  foundation::clock::fix(lateNow);
  storeTechniques("[" + techniqueJSON("1") + "]");
  auto result = timeline();
  ASSERT_EQ(result.entries.size(), 1u);
  EXPECT_EQ(result.entries[0].date, lateNow);
  EXPECT_EQ(result.policy.date, lateNow);  // the fixed clock is the fallback's reading
}

// The main app rewrites the list while the extension answers timelines: each timeline sees one
// whole list or the other, never a failure.
TEST_F(ProviderTest, TimelinesStayWholeWhileAnotherProcessRewritesTheList) {
  const std::string small = techniqueList(1, "s"), large = techniqueList(400, "l");
  storeTechniques(small);

  pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    int failures = 0;
    for (int i = 0; i < 300; ++i) {
      try {
        storeTechniques(i % 2 ? small : large);
      } catch (const std::exception&) {
        ++failures;
      }
    }
    _exit(failures == 0 ? 0 : 1);
  }

  std::set<char> seen;
  testing::internal::CaptureStdout();
  for (int i = 0; i < 200; ++i) {
    auto result = timeline();
    ASSERT_EQ(result.entries.size(), 1u) << "timeline " << i;
    seen.insert(result.entries[0].technique.id[0]);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write of the list failed";
  EXPECT_EQ(counter(), (200 - 1) % 9 + 1);  // the counter moved once per timeline
}

// The clock moves on while the request waits for the counter's lock. The entry is dated by the
// reading at the start of the request and the reload is three hours after that same reading;
// only where the calendar has no such date is the clock read again, for the reload.
TEST_F(ProviderTest, TheReloadFollowsTheRightReadingOfAClockThatMoves) {
  struct Case {
    const char* name;
    Date start;
    Date moved;
    bool readAgain;
  };
  const Case cases[] = {
      {"three hours later", kNow, *Date::fromISO8601("2026-12-18T10:01:00.250Z"), false},
      {"past the calendar's end", *Date::fromISO8601("9999-12-31T22:30:00Z"),
       *Date::fromISO8601("9999-12-31T22:31:00Z"), true},
  };
  storeTechniques("[" + techniqueJSON("1") + "]");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    foundation::clock::fix(c.start);
    SuiteWriteLock lock(suiteFile());
    ASSERT_TRUE(lock.held());
    auto request = std::async(std::launch::async, [this] { return timeline(); });
    // Long enough for the request to be waiting; shorter than it waits for the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    foundation::clock::fix(c.moved);
    lock.release();
    const Timeline result = request.get();
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_EQ(result.policy.date, c.readAgain ? c.moved : threeHoursAfter(result.entries[0].date));
  }
}

// Sets this process, and the children it starts, on two of its processors while it lasts.
class OnTwoCores {
 public:
  OnTwoCores() {
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu)
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &two);
        ++kept;
      }
    sched_setaffinity(0, sizeof two, &two);
  }
  ~OnTwoCores() { sched_setaffinity(0, sizeof before_, &before_); }
  OnTwoCores(const OnTwoCores&) = delete;
  OnTwoCores& operator=(const OnTwoCores&) = delete;

 private:
  cpu_set_t before_{};
};

// A child process that runs `work` and exits with what it returns.
pid_t startChild(const std::function<int()>& work) {
  pid_t child = fork();
  if (child == 0) _exit(work());
  return child;
}

// Twenty-four writers rewrite the list while twenty-four processes answer timelines, all on two
// cores. The main app's writes wait out the timelines' counter steps, so none is refused; every
// timeline shows a whole list; and the counter moved once per timeline.
TEST_F(ProviderTest, WritesAndTimelinesAllGoThroughTwentyFourOfEachOnTwoCores) {
  constexpr int kProcesses = 24, kEach = 10;
  const std::string small = techniqueList(1, "s"), large = techniqueList(2000, "l");
  storeTechniques(small);
  OnTwoCores pinned;
  std::vector<pid_t> writers, answerers;
  for (int i = 0; i < kProcesses; ++i) {
    writers.push_back(startChild([&, i] {
      int refused = 0;
      for (int k = 0; k < kEach; ++k) {
        try {
          storeTechniques((i + k) % 2 ? small : large);
        } catch (const std::exception&) {
          ++refused;
        }
      }
      return refused;
    }));
    answerers.push_back(startChild([] {
      int without = 0;
      for (int k = 0; k < kEach; ++k)
        Provider().getTimeline({}, [&](const Timeline& t) { without += t.entries.size() != 1; });
      return without;
    }));
  }
  const auto exitStatus = [](pid_t child) {
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  for (pid_t writer : writers) EXPECT_EQ(exitStatus(writer), 0) << "writes refused";
  for (pid_t answerer : answerers) EXPECT_EQ(exitStatus(answerer), 0) << "timelines without entry";
  EXPECT_EQ(counter(), (kProcesses * kEach - 1) % 9 + 1);
}

}  // namespace
}  // namespace tests

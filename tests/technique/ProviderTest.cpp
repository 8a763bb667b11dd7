#include "technique/Provider.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "platform/foundation/Calendar.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporarySuite.h"
#include "tests/technique/TechniqueJSON.h"

namespace tests {
namespace {

using namespace tovel;

using foundation::Date;
using Timeline = widgetkit::Timeline<SimpleEntry>;

const Date kNow = *Date::fromISO8601("2026-12-18T10:00:00.250Z");
const Date kThreeHoursLater = *Date::fromISO8601("2026-12-18T13:00:00.250Z");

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
  auto list = [](int count, const char* prefix) {
    std::string json = "[";
    for (int i = 0; i < count; ++i)
      json += (i ? "," : "") + techniqueJSON(prefix + std::to_string(i));
    return json + "]";
  };
  const std::string small = list(1, "s"), large = list(400, "l");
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

}  // namespace
}  // namespace tests

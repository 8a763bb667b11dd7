/*
 * Checks which entries a timeline provider hands out and when it asks to be called again. Tests
 * that need exact instants fix the process-wide clock first and then call the provider; the
 * fixture releases the clock afterwards. Timeline requests go through one helper that turns the
 * completion callback into a return value. The last two tests leave the clock alone and draw
 * hundreds of timelines to look at the random choice of tool.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "calming_tool/EmotionResolverProvider.h"
#include "platform/foundation/Date.h"

namespace tests {
namespace {

using namespace tovel;

using foundation::Date;
using widgetkit::Timeline;
using widgetkit::TimelineProviderContext;
using widgetkit::WidgetFamily;

class EmotionResolverProviderTest : public testing::Test {
 protected:
  // Runs after a failed assertion too, so an instant fixed by one test cannot reach the next.
  void TearDown() override { foundation::clock::release(); }

  static Date fixClock(const char* iso8601) {
    Date instant = *Date::fromISO8601(iso8601);
    foundation::clock::fix(instant);
    return instant;
  }

  // The one timeline a request hands over; fails the test unless the completion ran exactly
  // once before getTimeline returned.
  Timeline<EmotionResolverEntry> requestTimeline(const TimelineProviderContext& context = {}) {
    // Received timelines are collected in a vector, so a completion that ran twice shows up as a
    // size of 2 instead of overwriting the first.
    std::vector<Timeline<EmotionResolverEntry>> received;
    provider.getTimeline(context,
                         [&](const Timeline<EmotionResolverEntry>& t) { received.push_back(t); });
    EXPECT_EQ(received.size(), 1u);
    // ASSERT cannot be used in a function that returns a value, so a missing completion gives a
    // timeline without entries rather than a call of front() on an empty vector.
    return received.empty() ? Timeline<EmotionResolverEntry>{{}, {Date()}} : received.front();
  }

  EmotionResolverProvider provider;
};

const TimelineProviderContext kContexts[] = {
    {WidgetFamily::systemSmall, false},
    {WidgetFamily::systemMedium, true},
    {WidgetFamily::accessoryInline, false},
};

TEST_F(EmotionResolverProviderTest, PlaceholderAndSnapshotShowTheFirstToolNow) {
  Date now = fixClock("2026-12-18T10:00:00.250Z");
  for (const auto& context : kContexts) {
    EXPECT_EQ(provider.placeholder(context), (EmotionResolverEntry{now, Tools::takeABreath}));

    int calls = 0;
    provider.getSnapshot(context, [&](EmotionResolverEntry entry) {
      ++calls;
      EXPECT_EQ(entry, (EmotionResolverEntry{now, Tools::takeABreath}));
    });
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(EmotionResolverProviderTest, TimelineHoldsOneEntryNowAndReloadsThreeHoursLater) {
  // Three hours after 22:30 on the last day of the year is 01:30 in the next one, so the expected
  // date changes its day, month and year, and the quarter second must survive.
  Date now = fixClock("2026-12-31T22:30:00.250Z");
  for (const auto& context : kContexts) {
    auto timeline = requestTimeline(context);
    ASSERT_EQ(timeline.entries.size(), 1u);
    EXPECT_EQ(timeline.entries.front().date, now);
    EXPECT_EQ(timeline.policy, widgetkit::TimelineReloadPolicy::after(
                                   *Date::fromISO8601("2027-01-01T01:30:00.250Z")));
  }
}

TEST_F(EmotionResolverProviderTest, ReloadIsThreeHoursAfterTheEntryOnTheMachineClock) {
  // With the clock running, the entry's date cannot be known beforehand; it must lie between two
  // readings taken around the request.
  Date before;
  auto timeline = requestTimeline();
  Date after;
  ASSERT_EQ(timeline.entries.size(), 1u);
  Date entryDate = timeline.entries.front().date;
  EXPECT_LE(before, entryDate);
  EXPECT_LE(entryDate, after);
  EXPECT_EQ(timeline.policy.date.instant() - entryDate.instant(), std::chrono::hours(3));
}

TEST_F(EmotionResolverProviderTest, ReloadFallsBackToTheClockWhenTheCalendarHasNoDate) {
  // Three hours later would be in the year 10000, past the last four-digit year. The expected
  // reload date is then the entry's own instant.
  Date now = fixClock("9999-12-31T22:30:00Z");
  auto timeline = requestTimeline();
  ASSERT_EQ(timeline.entries.size(), 1u);
  EXPECT_EQ(timeline.entries.front().date, now);
  EXPECT_EQ(timeline.policy.date, now);
}

TEST_F(EmotionResolverProviderTest, EveryToolIsDrawn) {
  // Missing one of nine tools in 300 fair draws has probability below 9 * (8/9)^300 < 1e-14.
  std::set<int> drawn;
  for (int request = 0; request < 300; ++request) {
    auto timeline = requestTimeline();
    ASSERT_EQ(timeline.entries.size(), 1u);
    drawn.insert(timeline.entries.front().tool.value());
  }
  EXPECT_EQ(drawn.size(), Tools::allCases().size());
}

// The provider remembers nothing between requests: the tool of one timeline does not keep the
// next from drawing it again. No repeat in 300 pairs in a row has probability (8/9)^299 < 1e-15.
TEST_F(EmotionResolverProviderTest, TwoTimelinesInARowMayShowTheSameTool) {
  int repeats = 0;
  // The first tool is drawn before the loop, so that 300 further requests give 300 neighbouring
  // pairs.
  int last = requestTimeline().entries.front().tool.value();
  for (int request = 0; request < 300; ++request) {
    const int tool = requestTimeline().entries.front().tool.value();
    repeats += tool == last;
    last = tool;
  }
  EXPECT_GT(repeats, 0);
}

}  // namespace
}  // namespace tests

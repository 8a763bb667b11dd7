/*
 * Checks when ReloadPacing lets a reload happen and which rule it names for a delay. Its history
 * is built with record, and pace then answers for one requested date. The caller records the date
 * it was granted before asking again, as the loop in the second test does.
 */
#include "host/rules/ReloadPacing.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace host {
namespace {

using namespace std::chrono_literals;

// The text must be a valid date, since the result is dereferenced unchecked.
foundation::Date at(const char* iso) {
  return *foundation::Date::fromISO8601(iso);
}

foundation::Date after(foundation::Date date, foundation::Date::Duration by) {
  return foundation::Date(date.instant() + by);
}

// One reload asked for after a history of reloads, under the rules.
TEST(ReloadPacing, DefersOnlyWhatComesTooSoonOrPastTheBudget) {
  struct Case {
    const char* name;
    PacingRules rules;
    std::vector<const char*> history;
    const char* requested;
    const char* paced;
    Deferral deferral;
  };
  // Empty rules stand for five minutes and 70 reloads. The budget counts the reloads of the past
  // 24 hours, not of the calendar day: with a budget of two, reloads at 09:00 and 10:00 hold back
  // a request at 11:00 until 09:00 the next day, when the first is exactly a day old and no longer
  // counts. In the last case the reload of April 30 is already 27 hours old, so the one at 09:00
  // decides.
  const Case cases[] = {
      {"the first reload", {}, {}, "2024-05-01T09:00:00Z", "2024-05-01T09:00:00Z", Deferral::none},
      {"well after the last",
       {},
       {"2024-05-01T09:00:00Z"},
       "2024-05-01T12:00:00Z",
       "2024-05-01T12:00:00Z",
       Deferral::none},
      {"exactly the interval after",
       {},
       {"2024-05-01T09:00:00Z"},
       "2024-05-01T09:05:00Z",
       "2024-05-01T09:05:00Z",
       Deferral::none},
      {"a millisecond after",
       {},
       {"2024-05-01T09:00:00Z"},
       "2024-05-01T09:00:00.001Z",
       "2024-05-01T09:05:00Z",
       Deferral::minimumInterval},
      {"in the past",
       {},
       {"2024-05-01T09:00:00Z"},
       "2024-05-01T08:00:00Z",
       "2024-05-01T09:05:00Z",
       Deferral::minimumInterval},
      {"a longer interval",
       {15min, 70},
       {"2024-05-01T09:00:00Z"},
       "2024-05-01T09:10:00Z",
       "2024-05-01T09:15:00Z",
       Deferral::minimumInterval},
      {"the budget spent: until the oldest counted is a day old",
       {5min, 2},
       {"2024-05-01T09:00:00Z", "2024-05-01T10:00:00Z"},
       "2024-05-01T11:00:00Z",
       "2024-05-02T09:00:00Z",
       Deferral::dailyBudget},
      {"the budget freed by a reload a day old",
       {5min, 2},
       {"2024-05-01T09:00:00Z", "2024-05-01T10:00:00Z"},
       "2024-05-02T09:00:00Z",
       "2024-05-02T09:00:00Z",
       Deferral::none},
      {"of three reloads against a budget of two, the second frees it",
       {5min, 2},
       {"2024-04-30T08:00:00Z", "2024-05-01T09:00:00Z", "2024-05-01T10:00:00Z"},
       "2024-05-01T11:00:00Z",
       "2024-05-02T09:00:00Z",
       Deferral::dailyBudget},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReloadPacing pacing(c.rules);
    for (const char* reload : c.history) pacing.record(at(reload));
    const PacedReload reload = pacing.pace(at(c.requested));
    EXPECT_EQ(reload.date.iso8601(), at(c.paced).iso8601());
    EXPECT_EQ(reload.deferral, c.deferral);
  }
}

// A widget that asks to be reloaded at once, all the time, gets its budget a day and no more,
// each reload the interval after the last at the least.
TEST(ReloadPacing, AWidgetAskingAtOnceGetsItsBudgetADay) {
  ReloadPacing pacing({});
  foundation::Date now = at("2024-05-01T00:00:00Z");
  // Just short of midnight, so that no reload of a fourth day enters the totals.
  const foundation::Date end = at("2024-05-03T23:59:59Z");
  while (now <= end) {
    pacing.record(now);
    const PacedReload next = pacing.pace(after(now, 1ms));
    // An assertion and not an expectation: it leaves the test at once, where a date that failed to
    // advance would keep the loop running forever.
    ASSERT_GE(next.date, after(now, 5min));
    now = next.date;
  }
  // Seventy reloads five minutes apart run from 00:00 to 05:45. The next waits for midnight, when
  // the first turns a day old, and from then on one more is freed every five minutes, so each day
  // repeats the first.
  EXPECT_EQ(
      pacing.reloadsPerDay(),
      (std::map<std::string, int>{{"2024-05-01", 70}, {"2024-05-02", 70}, {"2024-05-03", 70}}));
}

}  // namespace
}  // namespace host

/*
 * Checks that dates read from and written to ISO 8601 text keep the same instant, and that hour
 * arithmetic stays within years 1 to 9999. Expected results are compared as text in UTC with three
 * fraction digits, so the calendar tests lean on the parser and writer tested first. One test
 * replaces the clock that default-constructed dates read, and must release it before it ends.
 */
#include "platform/foundation/Date.h"

#include <gtest/gtest.h>

#include "platform/foundation/Calendar.h"

namespace tests {
namespace {

using namespace foundation;

TEST(Date, ISO8601RoundTripsWithMilliseconds) {
  struct Case {
    const char* text;
    const char* written;
  };
  // Digits past the milliseconds are cut, not rounded: .123456789 is written as .123. An offset is
  // subtracted to reach UTC, so 20:30 at -05:30 becomes 02:00 on the next day, here also the next
  // year.
  const Case cases[] = {
      {"2026-12-18T10:00:00Z", "2026-12-18T10:00:00.000Z"},
      {"2026-12-18T10:00:00.5Z", "2026-12-18T10:00:00.500Z"},
      {"2026-12-18T10:00:00.123456789Z", "2026-12-18T10:00:00.123Z"},
      {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00.000Z"},
      {"9999-12-31T23:59:59.999Z", "9999-12-31T23:59:59.999Z"},
      {"1969-12-31T23:59:59.999Z", "1969-12-31T23:59:59.999Z"},
      {"2024-02-29T12:00:00Z", "2024-02-29T12:00:00.000Z"},
      // An offset names the instant; the day, month and year move with it.
      {"2026-12-18T09:00:00+01:00", "2026-12-18T08:00:00.000Z"},
      {"2026-12-31T20:30:00.250-05:30", "2027-01-01T02:00:00.250Z"},
      {"2024-03-01T00:15:00+00:30", "2024-02-29T23:45:00.000Z"},
      {"2026-12-18T09:00:00-00:00", "2026-12-18T09:00:00.000Z"},
      {"0001-01-01T01:00:00+01:00", "0001-01-01T00:00:00.000Z"},
  };
  for (const auto& c : cases) {
    auto date = Date::fromISO8601(c.text);
    ASSERT_TRUE(date) << c.text;
    EXPECT_EQ(date->iso8601(), c.written) << c.text;
  }
}

TEST(Date, RefusesTextThatIsNotAnInstant) {
  // Two rows are well formed but leave the range once shifted to UTC: 00:30 at +01:00 on the first
  // day of year 1 falls before it, and 23:30 at -01:00 on the last day of 9999 falls after it.
  for (const char* text :
       {"", "2026-12-18", "2026-12-18T10:00:00", "2026-12-18T10:00:00+01",
        "2026-12-18T10:00:00+0100", "2026-12-18T10:00:00+24:00", "2026-12-18T10:00:00+01:60",
        "2026-12-18T10:00:00Z+01:00", "0001-01-01T00:30:00+01:00", "9999-12-31T23:30:00-01:00",
        "2026-13-01T00:00:00Z", "2023-02-29T00:00:00Z", "2026-12-18T24:00:00Z",
        "0000-01-01T00:00:00Z", "2026-12-18T10:00:00.Z", "2026-12-18 10:00:00Z",
        "2026-12-18T10:00:00Zjunk"})
    EXPECT_FALSE(Date::fromISO8601(text)) << text;
}

TEST(Date, FixedClockIsReadByEveryDate) {
  auto fixed = *Date::fromISO8601("2030-01-02T03:04:05.678Z");
  clock::fix(fixed);
  EXPECT_EQ(Date(), fixed);
  EXPECT_EQ(Date(), fixed);
  // A failed EXPECT does not leave the test, so this release runs even then and the fixed time
  // does not reach later tests.
  clock::release();
  EXPECT_NE(Date(), fixed);
}

TEST(Calendar, AddsHoursInsideItsRangeOnly) {
  struct Case {
    const char* start;
    std::int64_t hours;
    const char* expected;  // nullptr: no date
  };
  // The last instant that takes three hours is 20:59:59.999; from 21:00:00 the sum would be year
  // 10000. The INT64 rows must give no date instead of overflowing on the way to seconds or
  // milliseconds.
  const Case cases[] = {
      {"2026-12-18T10:00:00.250Z", 3, "2026-12-18T13:00:00.250Z"},
      {"2026-12-31T22:30:00Z", 3, "2027-01-01T01:30:00.000Z"},
      {"2026-12-18T10:00:00Z", -3, "2026-12-18T07:00:00.000Z"},
      {"9999-12-31T20:59:59.999Z", 3, "9999-12-31T23:59:59.999Z"},
      {"9999-12-31T20:59:59.999999Z", 3, "9999-12-31T23:59:59.999Z"},
      {"9999-12-31T21:00:00Z", 3, nullptr},
      {"9999-12-31T22:30:00Z", 3, nullptr},
      {"0001-01-01T02:00:00Z", -3, nullptr},
      {"2026-12-18T10:00:00Z", INT64_MAX, nullptr},
      {"2026-12-18T10:00:00Z", INT64_MIN, nullptr},
  };
  auto calendar = Calendar::current();
  for (const auto& c : cases) {
    auto result =
        calendar.date(Calendar::Component::hour, c.hours, *Date::fromISO8601(c.start), false);
    if (c.expected) {
      ASSERT_TRUE(result) << c.start << " + " << c.hours;
      EXPECT_EQ(result->iso8601(), c.expected);
    } else {
      EXPECT_FALSE(result) << c.start << " + " << c.hours;
    }
  }
}

// With the last argument true, 22 + 3 = 25 wraps to hour 1 and the day stays, so the start that is
// refused without wrapping gives a date here.
TEST(Calendar, WrappingChangesOnlyTheHour) {
  auto result = Calendar::current().date(Calendar::Component::hour, 3,
                                         *Date::fromISO8601("9999-12-31T22:30:00Z"), true);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->iso8601(), "9999-12-31T01:30:00.000Z");
}

}  // namespace
}  // namespace tests

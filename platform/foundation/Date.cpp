/*
 * Reads and prints ISO-8601 instants and supplies the current time. fromISO8601() passes one
 * position through small readers, each of which moves it past what it accepted, and any failure
 * ends the parse. The Date() constructor reads fixedInstant, an atomic shared by the whole
 * process, so clock::fix() holds for every thread until clock::release().
 */
#include "platform/foundation/Date.h"

#include <atomic>
#include <charconv>
#include <cstdio>

namespace foundation {
namespace {

using namespace std::chrono;

// Marks the clock as not fixed; zero would not do, since it is a real instant, the start of 1970.
constexpr std::int64_t kUnset = INT64_MIN;
std::atomic<std::int64_t> fixedInstant{kUnset};

Date::TimePoint machineNow() {
  return time_point_cast<Date::Duration>(system_clock::now());
}

// Reads exactly `width` decimal digits at `pos`, advancing it.
std::optional<int> digits(std::string_view text, std::size_t& pos, std::size_t width) {
  // Too short a text is refused before any character is read, and pos moves only on success.
  if (text.size() < pos + width) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  pos += width;
  return value;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// Reads ".fraction" (any number of digits, finer than microseconds truncated).
std::optional<std::int64_t> fractionMicroseconds(std::string_view text, std::size_t& pos) {
  // A missing fraction is no failure: it counts as zero.
  if (pos >= text.size() || text[pos] != '.') return 0;
  ++pos;
  std::size_t start = pos;
  std::int64_t micros = 0;
  // The first digit is worth 100000 microseconds and each next one a tenth of that. ".5" gives
  // 500000; in ".1234567" the scale has reached 0 by the seventh digit, which leaves 123456.
  std::int64_t scale = 100000;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    micros += (text[pos] - '0') * scale;
    scale /= 10;
    ++pos;
  }
  // A dot with no digit after it is refused.
  if (pos == start) return std::nullopt;
  return micros;
}

// Reads "Z" or "+HH:MM" / "-HH:MM": how far the clock time is ahead of UTC.
std::optional<minutes> utcOffset(std::string_view text, std::size_t& pos) {
  if (expect(text, pos, 'Z')) return minutes(0);
  if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return std::nullopt;
  const int sign = text[pos++] == '-' ? -1 : 1;
  auto offsetHours = digits(text, pos, 2);
  if (!offsetHours || !expect(text, pos, ':')) return std::nullopt;
  auto offsetMinutes = digits(text, pos, 2);
  if (!offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
  // The sign covers hours and minutes alike: "-05:30" gives -330.
  return minutes(sign * (*offsetHours * 60 + *offsetMinutes));
}

constexpr year_month_day kFirstDay{year(1), January, day(1)};
constexpr year_month_day kDayAfterLast{year(10000), January, day(1)};

}  // namespace

Date::Date() {
  std::int64_t fixed = fixedInstant.load(std::memory_order_relaxed);
  instant_ = fixed == kUnset ? machineNow() : TimePoint(Duration(fixed));
}

std::optional<Date> Date::fromISO8601(std::string_view text) {
  std::size_t pos = 0;
  auto year = digits(text, pos, 4);
  if (!year || !expect(text, pos, '-')) return std::nullopt;
  auto month = digits(text, pos, 2);
  if (!month || !expect(text, pos, '-')) return std::nullopt;
  auto day = digits(text, pos, 2);
  if (!day || !expect(text, pos, 'T')) return std::nullopt;
  auto hour = digits(text, pos, 2);
  if (!hour || !expect(text, pos, ':')) return std::nullopt;
  auto minute = digits(text, pos, 2);
  if (!minute || !expect(text, pos, ':')) return std::nullopt;
  auto second = digits(text, pos, 2);
  if (!second) return std::nullopt;
  auto fraction = fractionMicroseconds(text, pos);
  if (!fraction) return std::nullopt;
  auto offset = utcOffset(text, pos);
  // Anything left after the offset makes the whole text invalid.
  if (!offset || pos != text.size()) return std::nullopt;

  year_month_day civil{std::chrono::year(*year), std::chrono::month(unsigned(*month)),
                       std::chrono::day(unsigned(*day))};
  // digits() checks only the shape, so the ranges are checked here: ok() refuses a 30 February,
  // and hour 24 and second 60 are refused too.
  if (*year < 1 || !civil.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

  // The offset says how far the clock time is ahead of UTC, so it is subtracted:
  // 2024-01-01T00:30:00+01:00 becomes 2023-12-31T23:30:00Z.
  auto instant = sys_days(civil) + hours(*hour) + minutes(*minute) + seconds(*second) +
                 microseconds(*fraction) - *offset;
  // An offset can carry a clock time of the calendar's first or last day past its end.
  if (instant < sys_days(kFirstDay) || instant >= sys_days(kDayAfterLast)) return std::nullopt;
  return Date(time_point_cast<Duration>(instant));
}

std::string Date::iso8601() const {
  // floor rounds toward the past, also before 1970, where a plain cast would round toward zero.
  // One microsecond before 1970 falls on 1969-12-31 and prints as 23:59:59.999.
  auto day = floor<days>(instant_);
  year_month_day civil{day};
  hh_mm_ss time{floor<milliseconds>(instant_ - day)};
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02ld:%02ld:%02lldZ", int(civil.year()),
                unsigned(civil.month()), unsigned(civil.day()), long(time.hours().count()),
                long(time.minutes().count()), (long long)time.seconds().count());
  std::string text(buffer);
  char millis[8];
  std::snprintf(millis, sizeof millis, ".%03lld", (long long)time.subseconds().count());
  // The milliseconds go in just before the closing Z.
  text.insert(text.size() - 1, millis);
  return text;
}

namespace clock {
void fix(Date instant) {
  fixedInstant.store(instant.microsecondsSince1970());
}
void release() {
  fixedInstant.store(kUnset);
}
}  // namespace clock

}  // namespace foundation

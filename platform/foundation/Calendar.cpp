/*
 * Moves an instant by a number of seconds, minutes, hours or days, all as fixed lengths in
 * microseconds. Calendar::date() checks the start, hands the work to carried() or wrapped(), and
 * checks the result against the same range. Days can have a fixed length because the calendar is
 * in UTC and the clock counts no leap seconds.
 */
#include "platform/foundation/Calendar.h"

#include <chrono>
#include <limits>

namespace foundation {
namespace {

using namespace std::chrono;

constexpr std::int64_t kMicrosPerSecond = 1'000'000;

std::int64_t unitMicroseconds(Calendar::Component component) {
  switch (component) {
    case Calendar::Component::second:
      return kMicrosPerSecond;
    case Calendar::Component::minute:
      return 60 * kMicrosPerSecond;
    case Calendar::Component::hour:
      return 3600 * kMicrosPerSecond;
    case Calendar::Component::day:
      return 86400 * kMicrosPerSecond;
  }
  return kMicrosPerSecond;
}

// How many units of `component` make the next larger one (what wrapping cycles through).
std::int64_t unitsPerCycle(Calendar::Component component) {
  switch (component) {
    case Calendar::Component::second:
    case Calendar::Component::minute:
      return 60;
    case Calendar::Component::hour:
      return 24;
    case Calendar::Component::day:
      return 0;  // months differ in length
  }
  return 0;
}

// The % operator keeps the sign of the value, so -1 % 24 is -1 where a cycle needs 23. Instants
// before 1970 are negative too.
std::int64_t floorMod(std::int64_t value, std::int64_t modulus) {
  std::int64_t r = value % modulus;
  return r < 0 ? r + modulus : r;
}

const Date kEarliest = Date(time_point_cast<Date::Duration>(sys_days(year(1) / January / 1)));
// The last instant of 9999 at the clock's own precision, so 23:59:59.9999 is still inside.
const Date kLatest =
    Date(time_point_cast<Date::Duration>(sys_days(year(10000) / January / 1)) - Date::Duration(1));

// A large value can overflow either the product or the sum; both end as no date.
std::optional<Date> carried(Date start, std::int64_t value, std::int64_t unit) {
  std::int64_t delta = 0;
  std::int64_t result = 0;
  if (__builtin_mul_overflow(value, unit, &delta) ||
      __builtin_add_overflow(start.microsecondsSince1970(), delta, &result))
    return std::nullopt;
  return Date::fromMicrosecondsSince1970(result);
}

// Moves the start by the difference between the old and new unit, so all other parts stay. For
// 23:59:50 and 20 seconds, current is 50 and target is 70 mod 60 = 10, a move of -40 seconds to
// 23:59:10. Days have no cycle here and carry instead.
std::optional<Date> wrapped(Date start, Calendar::Component component, std::int64_t value) {
  std::int64_t cycle = unitsPerCycle(component);
  if (cycle == 0) return carried(start, value, unitMicroseconds(component));
  std::int64_t unit = unitMicroseconds(component);
  std::int64_t micros = start.microsecondsSince1970();
  std::int64_t withinCycle = floorMod(micros, unit * cycle);
  std::int64_t current = withinCycle / unit;
  // The value is reduced before the addition, so that even an extreme one cannot overflow the sum.
  std::int64_t target = floorMod(current + floorMod(value, cycle), cycle);
  return Date::fromMicrosecondsSince1970(micros + (target - current) * unit);
}

}  // namespace

bool Calendar::contains(Date instant) {
  return instant >= kEarliest && instant <= kLatest;
}

Date Calendar::latest() {
  return kLatest;
}

std::optional<Date> Calendar::date(Component component, std::int64_t value, Date start,
                                   bool wrappingComponents) const {
  if (!contains(start)) return std::nullopt;
  auto result = wrappingComponents ? wrapped(start, component, value)
                                   : carried(start, value, unitMicroseconds(component));
  if (!result || !contains(*result)) return std::nullopt;
  return result;
}

}  // namespace foundation

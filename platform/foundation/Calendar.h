#pragma once

#include <cstdint>
#include <optional>

#include "platform/foundation/Date.h"

namespace foundation {

// The user's calendar: Gregorian in UTC, for instants from 0001-01-01T00:00:00.000Z to
// 9999-12-31T23:59:59.999Z.
class Calendar {
 public:
  enum class Component { second, minute, hour, day };

  static Calendar current() { return Calendar(); }

  // `start` moved by `value` units of `component`. Without wrapping, larger components carry;
  // with wrapping, only `component` changes, modulo its range. None when the result falls
  // outside the calendar's range.
  std::optional<Date> date(Component component, std::int64_t value, Date start,
                           bool wrappingComponents) const;

  static bool contains(Date instant);
  // The last instant it holds.
  static Date latest();
};

}  // namespace foundation

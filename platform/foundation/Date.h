#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// An instant in time, kept in microseconds since 1970-01-01T00:00:00Z.
class Date {
 public:
  using Duration = std::chrono::microseconds;
  using TimePoint = std::chrono::sys_time<Duration>;

  // The current instant: the clock the host fixed for this request, else the machine's clock.
  Date();
  explicit Date(TimePoint instant) : instant_(instant) {}

  static Date fromMicrosecondsSince1970(std::int64_t microseconds) {
    return Date(TimePoint(Duration(microseconds)));
  }
  // ISO-8601: "YYYY-MM-DDTHH:MM:SS[.fraction]" and "Z" or a UTC offset "+HH:MM" / "-HH:MM",
  // read as the instant it names, from year 1 to year 9999 in UTC. None for anything else.
  static std::optional<Date> fromISO8601(std::string_view text);

  TimePoint instant() const { return instant_; }
  std::int64_t microsecondsSince1970() const { return instant_.time_since_epoch().count(); }
  // "YYYY-MM-DDTHH:MM:SS.mmmZ", milliseconds truncated toward the past.
  std::string iso8601() const;

  friend auto operator<=>(const Date&, const Date&) = default;

 private:
  TimePoint instant_;
};

// The clock that Date() reads. The host fixes it for a request; unset, the machine's clock runs.
namespace clock {
void fix(Date instant);
void release();
}  // namespace clock

}  // namespace foundation

#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

namespace host {

// How the phone paces one widget's reloads: none sooner than the minimum interval after the
// last, and no more than the budget in any 24 hours.
struct PacingRules {
  std::chrono::minutes minimumInterval{5};
  int dailyBudget = 70;
};

// Why a reload happens later than its timeline asked.
enum class Deferral { none, minimumInterval, dailyBudget };

struct PacedReload {
  foundation::Date date;
  Deferral deferral = Deferral::none;
};

// The reloads of one widget on a virtual clock, paced by the rules.
class ReloadPacing {
 public:
  explicit ReloadPacing(PacingRules rules) : rules_(rules) {}

  const PacingRules& rules() const { return rules_; }

  // When the phone reloads for a timeline that asked to be reloaded at `requested`: then, or
  // as soon after it as the rules allow.
  PacedReload pace(foundation::Date requested) const;
  // Counts a reload at `date`, which is at or after the last one.
  void record(foundation::Date date);

  // The reloads counted, by day (UTC, "YYYY-MM-DD"), in order.
  const std::map<std::string, int>& reloadsPerDay() const { return perDay_; }

 private:
  PacingRules rules_;
  std::optional<foundation::Date> last_;
  std::deque<foundation::Date> lastDay_;  // the reloads of the 24 hours up to the last one
  std::map<std::string, int> perDay_;
};

}  // namespace host

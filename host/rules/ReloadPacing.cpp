#include "host/rules/ReloadPacing.h"

#include <algorithm>

namespace host {
namespace {

constexpr std::chrono::hours kDay{24};

foundation::Date later(foundation::Date date, foundation::Date::Duration by) {
  return foundation::Date(date.instant() + by);
}

}  // namespace

PacedReload ReloadPacing::pace(foundation::Date requested) const {
  PacedReload reload{requested, Deferral::none};
  if (last_ && reload.date < later(*last_, rules_.minimumInterval))
    reload = {later(*last_, rules_.minimumInterval), Deferral::minimumInterval};
  // The reloads of the day before `reload.date` that still count against it; once the budget is
  // spent, the reload waits until the one that leaves the budget one short is a day old.
  const auto counted = std::ranges::count_if(
      lastDay_, [&](foundation::Date date) { return later(date, kDay) > reload.date; });
  if (counted >= rules_.dailyBudget) {
    const foundation::Date freed = later(lastDay_[lastDay_.size() - rules_.dailyBudget], kDay);
    if (freed > reload.date) reload = {freed, Deferral::dailyBudget};
  }
  return reload;
}

void ReloadPacing::record(foundation::Date date) {
  last_ = date;
  lastDay_.push_back(date);
  while (later(lastDay_.front(), kDay) <= date) lastDay_.pop_front();
  ++perDay_[date.iso8601().substr(0, 10)];
}

}  // namespace host

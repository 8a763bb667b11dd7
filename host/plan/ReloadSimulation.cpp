/*
 * Steps a virtual clock from reload to reload: records the asking, requests a timeline as of that
 * moment, paces the date the answer names, and jumps there until the span, the policy or the
 * caller ends it.
 */
#include "host/plan/ReloadSimulation.h"

#include "platform/foundation/Calendar.h"

namespace host {

std::map<std::string, int> simulateReloads(
    ExtensionPool& pool, const PhoneSettings& settings, int hours, const PacingRules& rules,
    const std::function<bool(const SimulatedReload&)>& each) {
  const foundation::Date start = settings.now.value_or(foundation::Date());
  // None when the span ends past the calendar's last date: then the calendar's end ends it.
  const auto end = foundation::Calendar::current().date(foundation::Calendar::Component::hour,
                                                        hours, start, false);
  ReloadPacing pacing(rules);
  PhoneSettings asked = settings;
  asked.request = EntryRequest::timeline;
  for (foundation::Date now = start;;) {
    pacing.record(now);
    asked.now = now;
    SimulatedReload reload{now, pool.entries(asked), std::nullopt};
    if (reload.response.reloadAfter) {
      const PacedReload next = pacing.pace(*reload.response.reloadAfter);
      // A reload exactly at the end still counts: a 2-hour span from 12:00 takes in one at 14:00.
      if (end ? next.date <= *end : foundation::Calendar::contains(next.date)) reload.next = next;
    }
    if (!each(reload) || !reload.next) break;
    now = reload.next->date;
  }
  return pacing.reloadsPerDay();
}

}  // namespace host

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "host/extension/ExtensionPool.h"
#include "host/rules/ReloadPacing.h"

namespace host {

// One reload of a simulated span: when the host asked and what the widget answered.
struct SimulatedReload {
  foundation::Date at;
  EntriesResponse response;
  // When the host comes back: the reload date held to the phone's pacing; none when the
  // timeline asked for no reload or the span ends before it.
  std::optional<PacedReload> next;
};

// Follows a widget's reload policy on a virtual clock, as the phone does: from `settings.now`
// (else the real clock) for `hours`, asking for a timeline at each reload, and coming back once
// the reload date has passed, held to the phone's pacing. Hands each reload to `each`, which
// returns false to end the span early. A span past the calendar's last date runs to the
// calendar's end. Returns the reloads counted, by day ("YYYY-MM-DD").
std::map<std::string, int> simulateReloads(ExtensionPool& pool, const PhoneSettings& settings,
                                           int hours, const PacingRules& rules,
                                           const std::function<bool(const SimulatedReload&)>& each);

}  // namespace host

/*
 * Flags an answer whose timeline asks for its next reload sooner after the request than the
 * minimum interval of PacingRules. The rule object pairs its report texts with observe, which
 * looks at one answer and returns nothing if the reload date or the request's time is unset.
 */
#include "host/check/EarlyReload.h"

#include <chrono>
#include <cstdio>

#include "host/rules/ReloadPacing.h"

namespace host::check {
namespace {

std::optional<Observation> observe(const CheckedAnswer& answer) {
  if (!answer.response.reloadAfter || !answer.asked.now) return std::nullopt;
  const auto soonest = PacingRules{}.minimumInterval;
  const auto asked = answer.response.reloadAfter->instant() - answer.asked.now->instant();
  // Exactly the minimum passes; a date before the request gives a negative span and is reported.
  if (asked >= soonest) return std::nullopt;
  const double seconds = std::chrono::duration<double>(asked).count();
  char detail[160];
  std::snprintf(detail, sizeof detail,
                "asks to be reloaded %.3f s after its request; the phone waits %d minutes", seconds,
                int(soonest.count()));
  // Badness is the shortfall in seconds: were the minimum 5 minutes, asking after 60 s would give
  // 240.
  return Observation{detail, std::chrono::duration<double>(soonest - asked).count()};
}

}  // namespace

const AnswerRule kEarlyReload{
    {"reload-too-soon", Severity::warning, "Reload sooner than the phone allows",
     "The timeline asks for its next reload sooner after the last than the phone ever reloads a "
     "widget, so it shows its entries longer than it meant."},
    &observe};

}  // namespace host::check

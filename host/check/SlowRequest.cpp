/*
 * Reports an answer whose measured time is over kRequestBudget, with the seconds as badness, so
 * the slowest answer ranks worst. Exactly 500 ms passes; 750 ms gives "took 0.750 s, over the
 * budget of 0.500 s" and badness 0.75.
 */
#include "host/check/SlowRequest.h"

#include <cstdio>

namespace host::check {
namespace {

std::optional<Observation> observe(const CheckedAnswer& answer) {
  const auto taken = answer.response.cost.time;
  if (taken <= kRequestBudget) return std::nullopt;
  const double seconds = std::chrono::duration<double>(taken).count();
  char detail[120];
  std::snprintf(detail, sizeof detail, "took %.3f s, over the budget of %.3f s", seconds,
                std::chrono::duration<double>(kRequestBudget).count());
  return Observation{detail, seconds};
}

}  // namespace

const AnswerRule kSlowRequest{
    {"slow-request", Severity::warning, "Slow answer",
     "The extension took longer than the check's budget to answer; meanwhile the phone shows the "
     "placeholder."},
    &observe};

}  // namespace host::check

/*
 * Hands made-up answers to the rules for early reloads, slow requests and memory, and checks
 * whether an observation comes back and how its text begins. An Answer starts with values that
 * break none of these rules, and a case replaces the part it is about. seen() pairs it with a
 * request made at a fixed time, as the rules expect.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "host/check/EarlyReload.h"
#include "host/check/MemoryLimit.h"
#include "host/check/SlowRequest.h"
#include "host/rules/PhoneRules.h"

// Each rule that looks at the extension's answers, on answers as the pool hands them over: one
// that breaks the rule and one like it that does not.
namespace host::check {
namespace {

using std::chrono::milliseconds;

// A fixed time, so that spans counted from it are exact and do not depend on the clock.
const foundation::Date kNow = *foundation::Date::fromISO8601("2026-06-15T09:00:00Z");

foundation::Date after(std::chrono::milliseconds span) {
  return foundation::Date(kNow.instant() + span);
}

struct Answer {
  std::optional<foundation::Date> reloadAfter = after(std::chrono::hours(3));
  // Time taken, peak memory in kilobytes, and how far this request raised that peak.
  RequestCost cost{milliseconds(4), 8 * 1024, 100};
};

std::optional<Observation> seen(const AnswerRule& rule, const Answer& answer) {
  PhoneSettings asked;
  // The reload time is judged by its distance from the request's `now`, so both must start from
  // kNow.
  asked.now = kNow;
  EntriesResponse response;
  response.reloadAfter = answer.reloadAfter;
  response.cost = answer.cost;
  return rule.observe({asked, response});
}

TEST(AnswerRules, EachRuleFindsTheAnswerThatBreaksItAndNotTheOneThatKeepsIt) {
  constexpr long kLimit = kExtensionMemoryLimitKilobytes;
  struct Case {
    const char* name;
    const AnswerRule* rule;
    Answer answer;
    const char* detail;  // the start of what it says; none when it keeps the rule
  };
  // A peak 1024 over the limit after a rise of 2048 was still 1024 below it before, so this
  // request crossed the limit. With a rise of 0 an earlier one did, and nothing is reported again.
  // Values exactly at the limit or the budget keep the rule.
  const Case cases[] = {
      {"a reload a millisecond on",
       &kEarlyReload,
       {after(milliseconds(1))},
       "asks to be reloaded 0.001 s after its request"},
      {"a reload five minutes on", &kEarlyReload, {after(std::chrono::minutes(5))}, nullptr},
      {"no reload asked for", &kEarlyReload, {std::nullopt}, nullptr},
      {"a request of two seconds",
       &kSlowRequest,
       {.cost = {milliseconds(2000), 8 * 1024, 0}},
       "took 2.000 s"},
      {"a request within the budget",
       &kSlowRequest,
       {.cost = {kRequestBudget, 8 * 1024, 0}},
       nullptr},
      {"a request that takes the peak past the limit",
       &kMemoryLimit,
       {.cost = {milliseconds(4), kLimit + 1024, 2048}},
       "the extension's peak memory reached 31.0 MB"},
      {"a request after the peak went past the limit",
       &kMemoryLimit,
       {.cost = {milliseconds(4), kLimit + 1024, 0}},
       nullptr},
      {"a request under the limit",
       &kMemoryLimit,
       {.cost = {milliseconds(4), kLimit, 4096}},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto observation = seen(*c.rule, c.answer);
    // Has to stop the test on a mismatch, because the observation is dereferenced below.
    ASSERT_EQ(observation.has_value(), c.detail != nullptr);
    if (c.detail) {
      EXPECT_TRUE(observation->detail.starts_with(c.detail)) << observation->detail;
    }
  }
}

}  // namespace
}  // namespace host::check

/*
 * Flags the answer during which the extension's peak resident memory crossed the phone's limit.
 * Sizes are compared in kilobytes and reported in megabytes of 1024.
 */
#include "host/check/MemoryLimit.h"

#include <cstdio>

#include "host/rules/PhoneRules.h"

namespace host::check {
namespace {

double megabytes(long kilobytes) {
  return double(kilobytes) / 1024;
}

// Only the request that raised the peak past the limit is at fault, not each one after it.
std::optional<Observation> observe(const CheckedAnswer& answer) {
  const RequestCost& cost = answer.response.cost;
  // The peak less its raise is the peak before the request. With a limit of 30,000, a peak of
  // 31,000 raised by 2,000 stood at 29,000 and is flagged; a later 31,500 raised by 500 stood at
  // 31,000 and is not.
  if (cost.peakResidentKilobytes <= kExtensionMemoryLimitKilobytes ||
      cost.peakResidentKilobytes - cost.peakRaisedKilobytes > kExtensionMemoryLimitKilobytes)
    return std::nullopt;
  char detail[120];
  std::snprintf(detail, sizeof detail,
                "the extension's peak memory reached %.1f MB, over the phone's %.0f MB",
                megabytes(cost.peakResidentKilobytes), megabytes(kExtensionMemoryLimitKilobytes));
  return Observation{detail, megabytes(cost.peakResidentKilobytes)};
}

}  // namespace

const AnswerRule kMemoryLimit{
    {"memory-limit", Severity::error, "Extension over the phone's memory limit",
     "The extension held more memory while answering than the phone allows, and the phone ends "
     "it."},
    &observe};

}  // namespace host::check

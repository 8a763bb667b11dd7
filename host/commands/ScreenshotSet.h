#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/commands/Invocation.h"
#include "host/commands/ScreenshotManifest.h"
#include "host/plan/PlanRunner.h"

namespace host {

// The seed and clock a set is drawn with when the command line names none.
inline constexpr std::uint64_t kDefaultScreenshotSeed = 1;
inline constexpr const char* kDefaultScreenshotNow = "2024-06-03T09:41:00Z";

// The devices of `--devices`: "all" for every profile, or names; none: the settings' device.
std::vector<std::string> devicesFor(const PhoneSettings& settings,
                                    const std::vector<std::string>& asked);

// Draws the run's set: every widget in every family, on OS 16, 17 and 18, in full color and (on
// 18) accented, on each device, in one locale, appearance and text size, from the first entry
// of the request with the run's seed and clock and the suite read only; a placeholder redacted,
// as the phone shows it. Hands each picture to `each` on the drawing thread as soon as it is
// done; the line `each` returns, if any, is printed beneath the progress, which `label` names.
void drawSet(const HostOptions& host, const PhoneSettings& settings, const ScreenshotRun& run,
             const std::string& label, const PictureSink& each);

}  // namespace host

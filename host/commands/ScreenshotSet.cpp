#include "host/commands/ScreenshotSet.h"

#include <algorithm>

#include "host/rules/PhoneRules.h"
#include "host/support/HostError.h"
#include "terminal/Joined.h"

namespace host {

std::vector<std::string> devicesFor(const PhoneSettings& settings,
                                    const std::vector<std::string>& asked) {
  if (asked.empty()) return {settings.device.name};
  std::vector<std::string> names;
  for (const auto& profile : deviceProfiles()) names.push_back(profile.name);
  if (asked == std::vector<std::string>{"all"}) return names;
  for (const auto& device : asked)
    if (std::ranges::find(names, device) == names.end())
      throw UsageError("--devices: no device \"" + device + "\" (there are " +
                       terminal::joined(names, ", ") + ", or all)");
  return asked;
}

void drawSet(const HostOptions& host, const PhoneSettings& settings, const ScreenshotRun& run,
             const std::string& label, const PictureSink& each) {
  PlanRun plan{run.source, settings, {}, label, 0, true, {}};
  plan.base.seed = run.seed;
  plan.base.now = run.now;
  plan.base.readOnly = true;
  plan.base.locale = run.locale;
  plan.base.appearance = run.appearance;
  plan.base.textSize = run.textSize;
  plan.base.tint = run.tint;
  plan.base.request = run.request;
  plan.axes.os.assign(kDrawnOSVersions.begin(), kDrawnOSVersions.end());
  plan.axes.modes = {RenderMode::fullColor, RenderMode::accented};
  for (const auto& device : run.devices) {
    auto profile = deviceProfile(device);
    if (!profile) throw HostError("the set names a device this host does not know: " + device);
    plan.axes.devices.push_back(*profile);
  }
  ExtensionPool pool(host);
  runPlan(pool, host, plan, each, [](const PlannedAsk& ask, const EntriesResponse&) {
    throw HostError(ask.settings.kind + " has no " + std::string(name(ask.settings.request)) +
                    " entry to draw on OS " + ask.settings.os.text());
  });
  pool.finish();
}

}  // namespace host

/*
 * Keeps the fixed list of phones and answers lookups by name and by widget family from it.
 */
#include "host/settings/DeviceProfile.h"

#include <algorithm>

namespace host {

std::optional<Size> DeviceProfile::widgetSize(widgetkit::WidgetFamily family) const {
  switch (family) {
    case widgetkit::WidgetFamily::systemSmall:
      return small;
    case widgetkit::WidgetFamily::systemMedium:
      return medium;
    case widgetkit::WidgetFamily::systemLarge:
      return large;
    // Any other family, systemExtraLarge among them, has no size here, so a caller must check for
    // none.
    default:
      return std::nullopt;
  }
}

const std::vector<DeviceProfile>& deviceProfiles() {
  // Built on the first call and kept until the program ends, so references into it stay valid. The
  // order matters: the first row is the default device.
  static const std::vector<DeviceProfile> kProfiles = {
      {"393x852", {393, 852}, 3, {158, 158}, {338, 158}, {338, 354}, 22},
      {"390x844", {390, 844}, 3, {158, 158}, {338, 158}, {338, 354}, 22},
      {"430x932", {430, 932}, 3, {170, 170}, {364, 170}, {364, 382}, 23},
      {"414x896", {414, 896}, 2, {169, 169}, {360, 169}, {360, 379}, 22},
      {"375x667", {375, 667}, 2, {148, 148}, {321, 148}, {321, 324}, 20},
  };
  return kProfiles;
}

std::optional<DeviceProfile> deviceProfile(std::string_view name) {
  const auto& profiles = deviceProfiles();
  const auto found = std::ranges::find(profiles, name, &DeviceProfile::name);
  if (found == profiles.end()) return std::nullopt;
  return *found;
}

const DeviceProfile& defaultDeviceProfile() {
  return deviceProfiles().front();
}

}  // namespace host

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/geometry/Geometry.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace host {

// A phone the widgets are drawn for: its screen, the widget sizes of its home screen in points,
// the screen scale and the rounding of the widget's corners.
struct DeviceProfile {
  std::string name;  // the screen in points, "393x852"; what `--device` selects
  Size screen;
  double scale = 3;
  Size small;
  Size medium;
  Size large;
  double cornerRadius = 22;

  // The widget's size in points; none for a family this phone's home screen does not offer.
  std::optional<Size> widgetSize(widgetkit::WidgetFamily family) const;

  friend bool operator==(const DeviceProfile&, const DeviceProfile&) = default;
};

const std::vector<DeviceProfile>& deviceProfiles();
std::optional<DeviceProfile> deviceProfile(std::string_view name);
// The 6.1-inch phone.
const DeviceProfile& defaultDeviceProfile();

}  // namespace host

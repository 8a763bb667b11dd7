#pragma once

#include <array>

#include "platform/foundation/ProcessInfo.h"

namespace host {

// The oldest OS the extension runs on.
inline constexpr foundation::OperatingSystemVersion kOldestOS{16, 0, 0};

// The OS versions a set of pictures draws, one for each way the phone draws a widget: before
// content margins, with them, and with the tinted home screen.
inline constexpr std::array<foundation::OperatingSystemVersion, 3> kDrawnOSVersions = {
    foundation::OperatingSystemVersion{16, 0, 0}, foundation::OperatingSystemVersion{17, 0, 0},
    foundation::OperatingSystemVersion{18, 0, 0}};

// The tinted home screen, and with it accented drawing, exists from OS 18.0 on.
constexpr bool hasAccentedMode(foundation::OperatingSystemVersion os) {
  return os >= foundation::OperatingSystemVersion{18, 0, 0};
}

// The phone refuses to draw an image of a larger area, in pixels.
inline constexpr long long kLargestImageArea = 718'080;

// The phone ends an extension that holds more memory than this, in KiB (30 MB).
inline constexpr long kExtensionMemoryLimitKilobytes = 30 * 1024;

}  // namespace host

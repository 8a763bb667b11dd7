#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

struct OperatingSystemVersion {
  int majorVersion = 0;
  int minorVersion = 0;
  int patchVersion = 0;

  // "X", "X.Y" or "X.Y.Z" with non-negative decimal parts; none for anything else.
  static std::optional<OperatingSystemVersion> parse(std::string_view text);
  std::string text() const;  // "X.Y" (with ".Z" when the patch is not 0)

  friend auto operator<=>(const OperatingSystemVersion&, const OperatingSystemVersion&) = default;
};

// The running OS, as the host announced it at start-up; 18.0 when it announced none.
namespace processInfo {
OperatingSystemVersion operatingSystemVersion();
bool isOperatingSystemAtLeast(OperatingSystemVersion version);
void announceOperatingSystemVersion(OperatingSystemVersion version);
}  // namespace processInfo

}  // namespace foundation

#pragma once

#include <optional>
#include <string_view>

namespace widgetkit {

// The host's widget size families. Families compare through their raw values.
enum class WidgetFamily : int {
  systemSmall = 0,
  systemMedium = 1,
  systemLarge = 2,
  systemExtraLarge = 3,
  accessoryCircular = 4,
  accessoryRectangular = 5,
  accessoryInline = 6,
};

constexpr int rawValue(WidgetFamily family) {
  return static_cast<int>(family);
}
std::optional<WidgetFamily> widgetFamily(int rawValue);

// "systemSmall", "systemMedium", ...
std::string_view name(WidgetFamily family);
std::optional<WidgetFamily> widgetFamilyNamed(std::string_view name);

}  // namespace widgetkit

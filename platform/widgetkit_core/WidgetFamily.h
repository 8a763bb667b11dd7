#pragma once

#include <optional>
#include <string_view>

namespace widgetkit {

// The host's widget size families, in the order of their raw values: the one table of them,
// from which the enum and its names are both made.
#define TOVEL_WIDGET_FAMILIES(family)                                                   \
  family(systemSmall) family(systemMedium) family(systemLarge) family(systemExtraLarge) \
      family(accessoryCircular) family(accessoryRectangular) family(accessoryInline)

// Families compare through their raw values.
enum class WidgetFamily : int {
#define TOVEL_WIDGET_FAMILY_CASE(name) name,
  TOVEL_WIDGET_FAMILIES(TOVEL_WIDGET_FAMILY_CASE)
#undef TOVEL_WIDGET_FAMILY_CASE
};

constexpr int rawValue(WidgetFamily family) {
  return static_cast<int>(family);
}
std::optional<WidgetFamily> widgetFamily(int rawValue);

// "systemSmall", "systemMedium", ...
std::string_view name(WidgetFamily family);
std::optional<WidgetFamily> widgetFamilyNamed(std::string_view name);

}  // namespace widgetkit

/*
 * Converts size families to and from raw integers and names, all through one table indexed by raw
 * value; unknown numbers or names give nullopt.
 */
#include "platform/widgetkit/WidgetFamily.h"

#include <array>

namespace widgetkit {
namespace {

// A name's position is its family's raw value, so the order must follow the enum:
// "accessoryCircular" sits at index 4.
constexpr std::array<std::string_view, 7> kNames = {
    "systemSmall",       "systemMedium",         "systemLarge",     "systemExtraLarge",
    "accessoryCircular", "accessoryRectangular", "accessoryInline",
};

}  // namespace

std::optional<WidgetFamily> widgetFamily(int raw) {
  if (raw < 0 || raw >= int(kNames.size())) return std::nullopt;
  return static_cast<WidgetFamily>(raw);
}

std::string_view name(WidgetFamily family) {
  // at() throws std::out_of_range for a family cast from a number outside 0 to 6.
  return kNames.at(std::size_t(rawValue(family)));
}

std::optional<WidgetFamily> widgetFamilyNamed(std::string_view text) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == text) return static_cast<WidgetFamily>(i);
  return std::nullopt;
}

}  // namespace widgetkit

/*
 * Defines the widget size families and a compile-time table pairing each with its name. Naming and
 * parsing go through the shared names templates, while the conversion from a raw integer takes its
 * upper bound from the table's length.
 */
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/names/NameTable.h"

namespace widgetkit {

// The host's widget size families, in the order of their raw values. Families compare through
// their raw values.
enum class WidgetFamily : int {
  // Values count up from 0 in the order written, so inserting or moving a family changes the raw
  // values of those after it.
  systemSmall,
  systemMedium,
  systemLarge,
  systemExtraLarge,
  accessoryCircular,
  accessoryRectangular,
  accessoryInline,
};

inline constexpr names::NameEntry<WidgetFamily> kWidgetFamilyNames[] = {
    {WidgetFamily::systemSmall, "systemSmall"},
    {WidgetFamily::systemMedium, "systemMedium"},
    {WidgetFamily::systemLarge, "systemLarge"},
    {WidgetFamily::systemExtraLarge, "systemExtraLarge"},
    {WidgetFamily::accessoryCircular, "accessoryCircular"},
    {WidgetFamily::accessoryRectangular, "accessoryRectangular"},
    {WidgetFamily::accessoryInline, "accessoryInline"},
};
// The table's length bounds widgetFamily(int), so a family added to the enum needs its entry in
// the table, at the same position.
static_assert(names::coversInOrder(kWidgetFamilyNames, WidgetFamily::accessoryInline));
// The argument's value is ignored; its type alone selects the table.
constexpr std::span<const names::NameEntry<WidgetFamily>> nameTable(WidgetFamily) {
  return kWidgetFamilyNames;
}

constexpr int rawValue(WidgetFamily family) {
  return static_cast<int>(family);
}
std::optional<WidgetFamily> widgetFamily(int rawValue);

// "systemSmall", "systemMedium", ...
constexpr std::string_view name(WidgetFamily family) {
  return names::name(family);
}
constexpr std::optional<WidgetFamily> widgetFamilyNamed(std::string_view name) {
  return names::parse<WidgetFamily>(name);
}

}  // namespace widgetkit

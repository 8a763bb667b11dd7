/*
 * Turns a raw integer into a family, bounded by the name table's length: 6 gives accessoryInline,
 * 7 gives nullopt.
 */
#include "platform/widgetkit_core/WidgetFamily.h"

#include <iterator>

namespace widgetkit {

std::optional<WidgetFamily> widgetFamily(int raw) {
  if (raw < 0 || raw >= int(std::size(kWidgetFamilyNames))) return std::nullopt;
  return static_cast<WidgetFamily>(raw);
}

}  // namespace widgetkit

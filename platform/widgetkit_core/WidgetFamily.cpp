#include "platform/widgetkit_core/WidgetFamily.h"

#include <array>

namespace widgetkit {
namespace {

#define TOVEL_WIDGET_FAMILY_NAME(name) #name,
constexpr auto kNames =
    std::to_array<std::string_view>({TOVEL_WIDGET_FAMILIES(TOVEL_WIDGET_FAMILY_NAME)});
#undef TOVEL_WIDGET_FAMILY_NAME

static_assert(rawValue(WidgetFamily::accessoryInline) == int(kNames.size()) - 1);

}  // namespace

std::optional<WidgetFamily> widgetFamily(int raw) {
  if (raw < 0 || raw >= int(kNames.size())) return std::nullopt;
  return static_cast<WidgetFamily>(raw);
}

std::string_view name(WidgetFamily family) {
  return kNames.at(std::size_t(rawValue(family)));
}

std::optional<WidgetFamily> widgetFamilyNamed(std::string_view text) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == text) return static_cast<WidgetFamily>(i);
  return std::nullopt;
}

}  // namespace widgetkit

#pragma once

#include <span>

#include "platform/ui/NameTable.h"

namespace ui {

// The system's appearance: light or dark.
enum class ColorScheme { light, dark };

inline constexpr NameEntry<ColorScheme> kColorSchemeNames[] = {
    {ColorScheme::light, "light"},
    {ColorScheme::dark, "dark"},
};
static_assert(coversInOrder(kColorSchemeNames, ColorScheme::dark));
constexpr std::span<const NameEntry<ColorScheme>> nameTable(ColorScheme) {
  return kColorSchemeNames;
}

}  // namespace ui

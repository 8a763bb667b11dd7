/*
 * Pairs each appearance with its written name; nameTable uses only its argument's type, to pick
 * the table by overload.
 */
#pragma once

#include <span>

#include "platform/names/NameTable.h"

namespace ui {

// The system's appearance: light or dark.
enum class ColorScheme { light, dark };

inline constexpr names::NameEntry<ColorScheme> kColorSchemeNames[] = {
    {ColorScheme::light, "light"},
    {ColorScheme::dark, "dark"},
};
static_assert(names::coversInOrder(kColorSchemeNames, ColorScheme::dark));
constexpr std::span<const names::NameEntry<ColorScheme>> nameTable(ColorScheme) {
  return kColorSchemeNames;
}

}  // namespace ui

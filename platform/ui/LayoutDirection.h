#pragma once

#include <span>

#include "platform/foundation/Locale.h"
#include "platform/names/NameTable.h"

namespace ui {

// Which way the locale's writing runs; leading and trailing follow it.
enum class LayoutDirection { leftToRight, rightToLeft };

inline constexpr names::NameEntry<LayoutDirection> kLayoutDirectionNames[] = {
    {LayoutDirection::leftToRight, "leftToRight"},
    {LayoutDirection::rightToLeft, "rightToLeft"},
};
static_assert(names::coversInOrder(kLayoutDirectionNames, LayoutDirection::rightToLeft));
constexpr std::span<const names::NameEntry<LayoutDirection>> nameTable(LayoutDirection) {
  return kLayoutDirectionNames;
}

// The direction a widget is laid out in for the user's locale: the one place it is decided, for
// the views the extension builds and for the pictures the host draws.
LayoutDirection layoutDirection(const foundation::Locale& locale);

}  // namespace ui

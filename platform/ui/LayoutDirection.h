#pragma once

#include <span>

#include "platform/ui/NameTable.h"

namespace ui {

// Which way the locale's writing runs; leading and trailing follow it.
enum class LayoutDirection { leftToRight, rightToLeft };

inline constexpr NameEntry<LayoutDirection> kLayoutDirectionNames[] = {
    {LayoutDirection::leftToRight, "leftToRight"},
    {LayoutDirection::rightToLeft, "rightToLeft"},
};
static_assert(coversInOrder(kLayoutDirectionNames, LayoutDirection::rightToLeft));
constexpr std::span<const NameEntry<LayoutDirection>> nameTable(LayoutDirection) {
  return kLayoutDirectionNames;
}

}  // namespace ui

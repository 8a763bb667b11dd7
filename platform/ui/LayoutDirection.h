#pragma once

#include <span>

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

}  // namespace ui

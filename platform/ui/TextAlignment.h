#pragma once

#include <span>

#include "platform/names/NameTable.h"

namespace ui {

// How the lines of a text that wraps line up with each other.
enum class TextAlignment { leading, center, trailing };

inline constexpr names::NameEntry<TextAlignment> kTextAlignmentNames[] = {
    {TextAlignment::leading, "leading"},
    {TextAlignment::center, "center"},
    {TextAlignment::trailing, "trailing"},
};
static_assert(names::coversInOrder(kTextAlignmentNames, TextAlignment::trailing));
constexpr std::span<const names::NameEntry<TextAlignment>> nameTable(TextAlignment) {
  return kTextAlignmentNames;
}

}  // namespace ui

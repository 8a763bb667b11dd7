#pragma once

#include <iterator>
#include <span>

#include "platform/names/NameTable.h"

namespace ui {

// The text size the user chose, smallest to largest.
enum class ContentSizeCategory {
  xSmall,
  small,
  medium,
  large,
  xLarge,
  xxLarge,
  xxxLarge,
  accessibility1,
  accessibility2,
  accessibility3,
  accessibility4,
  accessibility5,
};

inline constexpr names::NameEntry<ContentSizeCategory> kContentSizeCategoryNames[] = {
    {ContentSizeCategory::xSmall, "xSmall"},
    {ContentSizeCategory::small, "small"},
    {ContentSizeCategory::medium, "medium"},
    {ContentSizeCategory::large, "large"},
    {ContentSizeCategory::xLarge, "xLarge"},
    {ContentSizeCategory::xxLarge, "xxLarge"},
    {ContentSizeCategory::xxxLarge, "xxxLarge"},
    {ContentSizeCategory::accessibility1, "accessibility1"},
    {ContentSizeCategory::accessibility2, "accessibility2"},
    {ContentSizeCategory::accessibility3, "accessibility3"},
    {ContentSizeCategory::accessibility4, "accessibility4"},
    {ContentSizeCategory::accessibility5, "accessibility5"},
};
static_assert(names::coversInOrder(kContentSizeCategoryNames, ContentSizeCategory::accessibility5));
constexpr std::span<const names::NameEntry<ContentSizeCategory>> nameTable(ContentSizeCategory) {
  return kContentSizeCategoryNames;
}

inline constexpr double kDefaultBodySize = 17;

// Points of the body text style, by category in the order above.
inline constexpr double kBodySizes[] = {14, 15, 16, 17, 19, 21, 23, 28, 33, 40, 47, 53};
static_assert(std::size(kBodySizes) == std::size(kContentSizeCategoryNames));

// The body style's size in `category`; a custom font of size s is drawn at
// s * bodySize(category) / kDefaultBodySize.
constexpr double bodySize(ContentSizeCategory category) {
  return kBodySizes[static_cast<int>(category)];
}

}  // namespace ui

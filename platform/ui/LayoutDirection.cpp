/*
 * Derives the layout direction from whether the locale is written right to left.
 */
#include "platform/ui/LayoutDirection.h"

namespace ui {

LayoutDirection layoutDirection(const foundation::Locale& locale) {
  return locale.isRightToLeft() ? LayoutDirection::rightToLeft : LayoutDirection::leftToRight;
}

}  // namespace ui

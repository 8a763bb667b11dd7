/*
 * Builds a custom font from the modifier's name and size and applies it to the content.
 */
#include "technique/CustomFontModifier.h"

namespace tovel {

ui::SomeView CustomFontModifier::body(const ui::ViewModifierContent& content) const {
  return content.font(ui::Font::custom(fontName, fontSize));
}

}  // namespace tovel

#pragma once

#include <string>

#include "platform/ui/Toolkit.h"

namespace tovel {

// Sets the font of its content to a custom font, by the name the platform knows it under.
struct CustomFontModifier {
  std::string fontName;
  double fontSize;

  ui::SomeView body(const ui::ViewModifierContent& content) const;
};

}  // namespace tovel

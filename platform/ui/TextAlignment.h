#pragma once

#include <string_view>

namespace ui {

// How the lines of a text that wraps line up with each other.
enum class TextAlignment { leading, center, trailing };

constexpr std::string_view name(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::leading:
      return "leading";
    case TextAlignment::center:
      return "center";
    case TextAlignment::trailing:
      return "trailing";
  }
  return "leading";
}

}  // namespace ui

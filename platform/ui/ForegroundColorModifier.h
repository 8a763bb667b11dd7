#pragma once

#include <optional>

#include "platform/ui/View.h"

namespace ui {

// The color the content's text is drawn in; none leaves it to the host. (Generic over the
// color so that the color view itself can offer this modifier.)
template <typename Color>
struct ForegroundColorModifier {
  std::optional<Color> color;

  template <View Content>
  Node makeNode(const Content& content, const EnvironmentValues& environment) const {
    return {NodeKind::foregroundColor,
            {{"color", color ? Value(std::string(color->name())) : Value()}},
            {resolve(content, environment)}};
  }
};

}  // namespace ui

#pragma once

#include <optional>

#include "platform/ui/View.h"

namespace ui {

// The colour the content's text is drawn in; none leaves it to the host. (Generic over the
// colour so that the colour view itself can offer this modifier.)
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

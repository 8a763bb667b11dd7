#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace ui {

// Draws `background` behind the content, at the content's size.
template <typename Background>
struct BackgroundModifier {
  Background background;
  Alignment alignment;

  template <View Content>
  Node makeNode(const Content& content, const EnvironmentValues& environment) const {
    return {NodeKind::backgroundModifier,
            {{"alignment", std::string(names::name(alignment))}},
            {resolve(content, environment), resolve(background, environment)}};
  }
};

}  // namespace ui

#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace ui {

// Draws `overlay` in front of the content, at the content's size.
template <typename Overlay>
struct OverlayModifier {
  Overlay overlay;
  Alignment alignment;

  template <View Content>
  Node makeNode(const Content& content, const EnvironmentValues& environment) const {
    return {NodeKind::overlayModifier,
            {{"alignment", std::string(names::name(alignment))}},
            {resolve(content, environment), resolve(overlay, environment)}};
  }
};

}  // namespace ui

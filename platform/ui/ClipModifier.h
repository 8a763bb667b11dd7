#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace ui {

// Cuts the content off outside `shape`, laid over the content's bounds.
template <typename Shape>
struct ClipModifier {
  Shape shape;
  FillStyle style;

  template <View Content>
  Node makeNode(const Content& content, const EnvironmentValues& environment) const {
    return {NodeKind::clipEffect,
            {{"eoFill", style.eoFill}, {"antialiased", style.antialiased}},
            {resolve(content, environment), resolve(shape, environment)}};
  }
};

}  // namespace ui

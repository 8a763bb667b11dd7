#pragma once

#include "platform/ui/ViewModifiers.h"

namespace ui {

// The rectangle of the space it is offered; clipping cuts along it.
class Rectangle : public ViewModifiers<Rectangle> {
 public:
  Node makeNode(const EnvironmentValues&) const { return {NodeKind::rectangle, {}, {}}; }
};

}  // namespace ui

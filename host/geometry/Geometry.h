#pragma once

#include "platform/ui/Geometry.h"

namespace host {

// Sizes and positions in points, the unit views are laid out in; pixels are points times the
// device's scale.
struct Size {
  double width = 0;
  double height = 0;

  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  Size size() const { return {width, height}; }
  double maxX() const { return x + width; }
  double maxY() const { return y + height; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

struct EdgeInsets {
  double top = 0;
  double leading = 0;
  double bottom = 0;
  double trailing = 0;

  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

Rect inset(const Rect& rect, const EdgeInsets& insets);
Size shrunk(const Size& size, const EdgeInsets& insets);
Size grown(const Size& size, const EdgeInsets& insets);

// Where a child of `size` sits inside `container`, as the toolkit's alignment places it.
Rect aligned(const Size& size, const Rect& container, ui::Alignment alignment);

}  // namespace host

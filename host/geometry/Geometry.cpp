/*
 * Does the layout arithmetic for insets and alignment, in points with y growing downwards.
 * Alignment is reduced to a fraction per axis, which says how much of the free space goes before
 * the child.
 */
#include "host/geometry/Geometry.h"

#include <algorithm>

namespace host {
namespace {

// 0 for the leading or top edge, 0.5 for the centre, 1 for the trailing or bottom edge.
struct AlignmentFractions {
  double horizontal = 0.5;
  double vertical = 0.5;
};

AlignmentFractions fractionsOf(ui::Alignment alignment) {
  using ui::Alignment;
  switch (alignment) {
    case Alignment::center:
      return {0.5, 0.5};
    case Alignment::top:
      return {0.5, 0};
    case Alignment::bottom:
      return {0.5, 1};
    case Alignment::leading:
      return {0, 0.5};
    case Alignment::trailing:
      return {1, 0.5};
    case Alignment::topLeading:
      return {0, 0};
    case Alignment::topTrailing:
      return {1, 0};
    case Alignment::bottomLeading:
      return {0, 1};
    case Alignment::bottomTrailing:
      return {1, 1};
  }
  // Reached only by a value outside the enumerators; the defaults centre it.
  return {};
}

}  // namespace

Rect inset(const Rect& rect, const EdgeInsets& insets) {
  const Size size = shrunk(rect.size(), insets);
  // The origin moves by the full insets even when the size is clamped to zero.
  return {rect.x + insets.leading, rect.y + insets.top, size.width, size.height};
}

Size shrunk(const Size& size, const EdgeInsets& insets) {
  // Clamped so that large insets never give a negative size: width 10 with insets of 8 and 8
  // becomes 0, not -6. Growing that by the same insets gives 16, so `grown` undoes this only when
  // nothing was clamped.
  return {std::max(0.0, size.width - insets.leading - insets.trailing),
          std::max(0.0, size.height - insets.top - insets.bottom)};
}

Size grown(const Size& size, const EdgeInsets& insets) {
  return {size.width + insets.leading + insets.trailing, size.height + insets.top + insets.bottom};
}

Rect aligned(const Size& size, const Rect& container, ui::Alignment alignment) {
  const AlignmentFractions fractions = fractionsOf(alignment);
  // A width of 40 in a container at x 10, 100 wide, leaves 60 free: leading gives 10, centre 40,
  // trailing 70. A child larger than the container makes the free space negative, so a centred one
  // overhangs both sides equally.
  return {container.x + (container.width - size.width) * fractions.horizontal,
          container.y + (container.height - size.height) * fractions.vertical, size.width,
          size.height};
}

}  // namespace host

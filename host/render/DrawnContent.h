#pragma once

#include <string>
#include <vector>

#include "host/geometry/Geometry.h"
#include "platform/ui/LayoutDirection.h"

namespace host::render {

// A text as it was drawn: its frame in points within the widget, the size it was set in after
// the text-size setting, and its lines as they appear, the last ending in "…" when cut short,
// each in the direction of its paragraph (the ellipsis stands at the end it runs to).
struct DrawnText {
  std::string text;
  Rect frame;
  double fontSize = 0;
  std::vector<std::string> lines;
  bool truncated = false;
  std::vector<ui::LayoutDirection> directions;  // one for each line

  friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

struct DrawnImage {
  std::string name;
  Rect frame;
  bool missing = false;

  friend bool operator==(const DrawnImage&, const DrawnImage&) = default;
};

}  // namespace host::render

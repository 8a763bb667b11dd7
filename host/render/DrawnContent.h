#pragma once

#include <string>
#include <vector>

#include "host/geometry/Geometry.h"

namespace host::render {

// A text as it was drawn: its frame in points within the widget, the size it was set in after
// the text-size setting, and its lines as they appear, the last ending in "…" when cut short.
struct DrawnText {
  std::string text;
  Rect frame;
  double fontSize = 0;
  std::vector<std::string> lines;
  bool truncated = false;

  friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

struct DrawnImage {
  std::string name;
  Rect frame;
  bool missing = false;

  friend bool operator==(const DrawnImage&, const DrawnImage&) = default;
};

}  // namespace host::render

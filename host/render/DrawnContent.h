#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/geometry/Geometry.h"
#include "host/settings/Color.h"
#include "platform/ui/LayoutDirection.h"

namespace host::render {

// What lay behind a text's glyphs before they were drawn: the relative luminance (Luminance.h)
// of the pixels its glyphs cover at least half, at the tenth, the fiftieth and the ninetieth
// percentile, so that a speck of another color does not decide it.
struct TextBackdrop {
  double low = 0;
  double median = 0;
  double high = 0;

  friend bool operator==(const TextBackdrop&, const TextBackdrop&) = default;
};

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
  std::vector<Rect> lineFrames;                 // each line's extent, in points in the widget
  // The color its glyphs were drawn in, as the home screen's mode treats it, and what lay
  // behind them (when the request asked); none when it drew no glyphs (clear, or redacted as a
  // placeholder).
  std::optional<Color> color;
  std::optional<TextBackdrop> backdrop;

  friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

struct DrawnImage {
  std::string name;
  Rect frame;
  bool missing = false;

  friend bool operator==(const DrawnImage&, const DrawnImage&) = default;
};

}  // namespace host::render

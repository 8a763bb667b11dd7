#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/geometry/Geometry.h"
#include "host/render_engine/Typography.h"
#include "host/render_engine/ViewEnvironment.h"

namespace host::render::engine {

// A text set once for its space, as the phone sets it: wrapped at words inside its width (inside
// a word too long for a line, without a hyphen), as many lines as its height holds, and when
// more would follow, the last one cut at its tail with "…". Only the part of the text that can
// show is laid out, so a text of any length costs about as much as a few lines of it. The same
// block measures the text and draws it, so the two cannot disagree.
class TextBlock {
 public:
  // `text` in the environment's font at `scale` pixels a point inside `proposal` (points). At
  // least one line shows, however low the space.
  static std::shared_ptr<const TextBlock> set(const Typography& typography, std::string_view text,
                                              const ViewEnvironment& environment, double scale,
                                              const Size& proposal);

  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;
  ~TextBlock();

  // Points: the widest line (no wider than the proposal) by the lines' height.
  Size size() const { return size_; }
  const std::vector<std::string>& lines() const { return lineTexts_; }
  bool truncated() const { return truncated_; }
  // Each shown line's direction: its paragraph's, which its first strong character sets.
  const std::vector<ui::LayoutDirection>& directions() const { return directions_; }
  // The faces other than the bundle's font that drew some of the shown characters, when the
  // text asked for the bundle's font; each once.
  const std::vector<std::string>& fallbackFamilies() const { return fallbackFamilies_; }
  // The shown characters no font has a glyph for (private-use ones among them), in the order
  // they stand, each once.
  const std::vector<char32_t>& missingGlyphs() const { return missingGlyphs_; }

  // Each shown line's extent in points, inside `frame`, aligned as the text is.
  std::vector<Rect> lineRects(const Rect& frame) const;

  // Draws the lines inside `frame` (points) on a context whose units are points at the block's
  // scale, in the current source color.
  void draw(cairo_t* cairo, const Rect& frame) const;

 private:
  struct Line {
    PangoLayoutLine* line;  // owned by one of `layouts_`
    int shownEnd;           // byte index in the layout's text where its trailing spaces start
    double originX;         // pixels from the line's own logical left edge to its origin
    double width;           // pixels
    double top;             // pixels from the block's top
    double height;
    double baseline;
  };

  struct Broken;

  TextBlock() = default;
  static Broken brokenLines(const Typography& typography, std::string_view text,
                            const ViewEnvironment& environment, double scale, const Size& proposal);
  void addLastLine(const Typography& typography, const ViewEnvironment& environment,
                   const Broken& broken, double width);
  void measure(Line& line) const;
  void noteFallbackFamilies(const Typography& typography, const ViewEnvironment& environment);
  double lineX(const Line& line, double frameWidthPixels) const;

  std::vector<PangoLayoutPtr> layouts_;
  std::vector<Line> lines_;
  std::vector<std::string> lineTexts_;
  std::vector<ui::LayoutDirection> directions_;
  std::vector<std::string> fallbackFamilies_;
  std::vector<char32_t> missingGlyphs_;
  bool truncated_ = false;
  Size size_;
  double scale_ = 1;
  double alignment_ = 0;  // 0 the left edge, 0.5 the centre, 1 the right edge
};

}  // namespace host::render::engine

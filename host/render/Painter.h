#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "host/render/AssetImages.h"
#include "host/render/DrawingBudget.h"
#include "host/render/Layout.h"
#include "host/render/Typography.h"

namespace host::render {

// Draws a laid-out tree onto a Cairo context whose units are points, back to front, each node
// inside its frame.
class Painter {
 public:
  Painter(cairo_t* cairo, const Typography& typography, AssetImages& images, double scale,
          bool accented);

  void paint(const ui::Node& node, const Frame& frame, const ViewEnvironment& outer);

  // Font names the texts asked for that are not the bundle's, in drawing order, each once.
  const std::vector<std::string>& missingFonts() const { return missingFonts_; }

 private:
  void paintImage(const ui::Node& node, const Rect& rect, const ViewEnvironment& environment);
  void paintText(const ui::Node& node, const Rect& rect, const ViewEnvironment& environment);
  void fill(const Rect& rect, std::optional<ui::Color::Name> color, Treatment treatment);
  void paintClipped(const ui::Node& node, const Frame& frame, const ViewEnvironment& environment);

  cairo_t* cairo_;
  const Typography& typography_;
  AssetImages& images_;
  double scale_;
  bool accented_;
  std::vector<std::string> missingFonts_;
  DrawingBudget budget_;
};

}  // namespace host::render

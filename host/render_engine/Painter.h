#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "host/render/DrawnContent.h"
#include "host/render_engine/AssetImages.h"
#include "host/render_engine/DrawingBudget.h"
#include "host/render_engine/Layout.h"
#include "host/render_engine/Typography.h"
#include "platform/ui/NodeSchema.h"

namespace host::render::engine {

// How the whole picture is drawn: accented or in full color, redacted as a placeholder, the
// accent tint, the primary color of the system's appearance, and the pixels a point; and
// whether each text's report says what lay behind its glyphs.
struct PaintSettings {
  bool accented = false;
  bool redacted = false;
  Color tint = kDefaultTint;
  Color primary = kBlack;
  double scale = 1;
  bool backdrops = false;
};

// Draws a laid-out tree onto a Cairo context whose units are points, back to front, each node
// inside its frame.
class Painter {
 public:
  Painter(cairo_t* cairo, const Typography& typography, AssetImages& images,
          const PaintSettings& settings);

  void paint(const ui::Node& node, const Frame& frame, const ViewEnvironment& outer);

  // Font names the texts asked for that are not the bundle's, in drawing order, each once.
  const std::vector<std::string>& missingFonts() const { return missingFonts_; }
  // Faces that stood in for the asked-for ones, one line each, each once.
  const std::vector<std::string>& fontSubstitutions() const { return fontSubstitutions_; }
  // Characters no font has a glyph for, in drawing order, each once.
  const std::vector<char32_t>& missingGlyphs() const { return missingGlyphs_; }
  // What was drawn, in drawing order.
  const std::vector<DrawnText>& texts() const { return texts_; }
  const std::vector<DrawnImage>& images() const { return drawnImages_; }

 private:
  void paintChildren(const ui::Node& node, const ui::schema::NodeType& type, const Frame& frame,
                     const ViewEnvironment& environment);
  void paintImage(const ui::Node& node, const Rect& rect, Treatment treated);
  void paintText(const ui::Node& node, const Frame& frame, const ViewEnvironment& environment,
                 Treatment treated);
  void noteFonts(const TextBlock& text, const ViewEnvironment& environment);
  void noteSubstitution(const std::string& line);
  void drawText(const TextBlock& text, const Rect& frame, const Color& color);
  void fill(const Rect& rect, std::optional<ui::Color::Name> color, Treatment treatment);
  void paintClipped(const ui::Node& node, const Frame& frame, const ViewEnvironment& environment);

  cairo_t* cairo_;
  const Typography& typography_;
  AssetImages& images_;
  PaintSettings settings_;
  bool accented_;
  std::vector<std::string> missingFonts_;
  std::vector<std::string> fontSubstitutions_;
  std::vector<char32_t> missingGlyphs_;
  std::vector<DrawnText> texts_;
  std::vector<DrawnImage> drawnImages_;
  DrawingBudget budget_;
};

}  // namespace host::render::engine

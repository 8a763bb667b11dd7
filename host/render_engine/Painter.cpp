/*
 * Walks the node tree and its Frame tree in step, drawing each node through Cairo and recording
 * what was drawn. paint() derives the node's environment and treatment, then hands over by paint
 * role; containers come back to paint() for their children. The frames must come from laying out
 * the same tree, as children are paired by index. The records grow across calls and are complete
 * once the root's paint() returns.
 */
#include "host/render_engine/Painter.h"

#include <algorithm>

#include "host/render_engine/Redaction.h"
#include "host/render_engine/TextBackdrop.h"

namespace host::render::engine {

// The budget starts with the construction, not with the first paint(). The context, typography and
// images are borrowed and must outlive the Painter; the settings are copied.
Painter::Painter(cairo_t* cairo, const Typography& typography, AssetImages& images,
                 const PaintSettings& settings)
    : cairo_(cairo),
      typography_(typography),
      images_(images),
      settings_(settings),
      accented_(settings.accented) {}

void Painter::paint(const ui::Node& node, const Frame& frame, const ViewEnvironment& outer) {
  using ui::schema::PaintRole;
  // Checked once at each node, so a single long drawing step is not interrupted midway.
  budget_.check();
  // No check for unknown kinds is needed, since layout looks each placed node up through typeOf(),
  // which throws for them.
  const ui::schema::NodeType& type = ui::schema::nodeType(node.kind);
  const ViewEnvironment environment = environmentInside(outer, node);
  const Treatment treated = treatment(type.accent, accented_, environment);
  switch (type.paint) {
    case PaintRole::children:
      paintChildren(node, type, frame, environment);
      break;
    case PaintRole::clip:
      paintClipped(node, frame, environment);
      break;
    case PaintRole::image:
      paintImage(node, frame.rect, treated);
      break;
    case PaintRole::text:
      paintText(node, frame, environment, treated);
      break;
    case PaintRole::ownColor:
      fill(frame.rect, node.namedArgument<ui::Color::Name>("color"), treated);
      break;
    case PaintRole::foreground:
      fill(frame.rect, environment.foregroundColor, treated);
      break;
  }
}

void Painter::paintChildren(const ui::Node& node, const ui::schema::NodeType& type,
                            const Frame& frame, const ViewEnvironment& environment) {
  const auto child = [&](std::size_t index) {
    paint(node.children[index], frame.children[index], environment);
  };
  if (type.children != ui::schema::Children::contentAndBackground) {
    // Later children cover earlier ones. The loop counts frames, not nodes, because layout may
    // place only the first child.
    for (std::size_t index = 0; index < frame.children.size(); ++index) child(index);
    return;
  }
  // Drawn accented, the widget shows the host's backdrop in place of its own background.
  if (!accented_ || type.accent != ui::schema::AccentRole::backdropReplaces) child(1);
  // The content comes last so that it lies over the background.
  child(0);
}

void Painter::paintClipped(const ui::Node& node, const Frame& frame,
                           const ViewEnvironment& environment) {
  // Only the rectangle of the second child's frame matters; that child itself is not painted.
  const Rect& shape = frame.children[1].rect;
  const bool* antialiased = node.argument("antialiased").as<bool>();
  cairo_save(cairo_);
  cairo_set_antialias(
      cairo_, antialiased && !*antialiased ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
  cairo_rectangle(cairo_, shape.x, shape.y, shape.width, shape.height);
  cairo_clip(cairo_);
  // The node's setting is meant for the clip's edge alone, so the content goes back to the
  // default. Without an "antialiased" argument the edge is smoothed.
  cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_DEFAULT);
  paint(node.children[0], frame.children[0], environment);
  cairo_restore(cairo_);
}

void Painter::paintImage(const ui::Node& node, const Rect& rect, Treatment treated) {
  cairo_surface_t* image = images_.drawable(node.textArgument("name"), treated);
  // Recorded before the early return, so an image that could not be had is still reported, with
  // its last field true.
  drawnImages_.push_back({node.textArgument("name"), rect, image == nullptr});
  // An empty rectangle would give a scale of zero, which puts the Cairo context into an error
  // state and stops all later drawing.
  if (image == nullptr || rect.width <= 0 || rect.height <= 0) return;
  const double width = cairo_image_surface_get_width(image);
  const double height = cairo_image_surface_get_height(image);
  cairo_save(cairo_);
  cairo_translate(cairo_, rect.x, rect.y);
  // From here the units are image pixels: 300 by 300 pixels in a 100 by 50 frame scale by 1/3 and
  // 1/6. The image is stretched to the frame; keeping its proportions is layout's work.
  cairo_scale(cairo_, rect.width / width, rect.height / height);
  cairo_set_source_surface(cairo_, image, 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cairo_);
  // Bilinear looks as good as Cairo's finer filters for the moderate scaling widgets need, at a
  // small part of their cost.
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
  // Sampling past the border repeats the edge pixels, so the image's edges do not fade into
  // transparency.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_rectangle(cairo_, 0, 0, width, height);
  cairo_fill(cairo_);
  cairo_restore(cairo_);
}

void Painter::paintText(const ui::Node& node, const Frame& frame,
                        const ViewEnvironment& environment, Treatment treated) {
  if (environment.fontName && !typography_.resolves(*environment.fontName) &&
      std::ranges::find(missingFonts_, *environment.fontName) == missingFonts_.end())
    missingFonts_.push_back(*environment.fontName);
  if (!frame.text) return;
  const TextBlock& text = *frame.text;
  // The entry is made before the color is known, so a text that ends up undrawn is listed without
  // one. The reference stays valid because nothing else is added to `texts_` in this method.
  DrawnText& drawn = texts_.emplace_back(DrawnText{
      node.textArgument("verbatim"), frame.rect, environment.fontSize, text.lines(),
      text.truncated(), text.directions(), text.lineRects(frame.rect), std::nullopt, std::nullopt});
  const auto color =
      shapeColor(environment.foregroundColor, treated, settings_.tint, settings_.primary);
  if (!color) return;
  // Returns before fonts and glyphs are noted; the entry keeps neither color nor backdrop.
  if (settings_.redacted) return drawRedacted(cairo_, text, frame.rect, *color);
  noteFonts(text, environment);
  for (char32_t codePoint : text.missingGlyphs())
    if (std::ranges::find(missingGlyphs_, codePoint) == missingGlyphs_.end())
      missingGlyphs_.push_back(codePoint);
  drawn.color = *color;
  // Must run before drawText(), or the glyphs themselves would be part of what lies behind them.
  if (settings_.backdrops) drawn.backdrop = backdropOf(cairo_, text, frame.rect, settings_.scale);
  drawText(text, frame.rect, *color);
}

void Painter::drawText(const TextBlock& text, const Rect& frame, const Color& color) {
  cairo_set_source_rgb(cairo_, color.red, color.green, color.blue);
  if (!accented_) return text.draw(cairo_, frame);
  // Accented, every glyph is drawn from its alpha alone, color emoji too: the text's shape is
  // drawn first, then filled in the one color.
  cairo_push_group_with_content(cairo_, CAIRO_CONTENT_ALPHA);
  // Pushing the group saved the Cairo state and popping restores it, so the mask is filled with
  // the color set at the top, whatever source this call leaves.
  text.draw(cairo_, frame);
  cairo_pattern_t* shape = cairo_pop_group(cairo_);
  cairo_mask(cairo_, shape);
  // The popped pattern belongs to the caller and would leak without this.
  cairo_pattern_destroy(shape);
}

void Painter::noteFonts(const TextBlock& text, const ViewEnvironment& environment) {
  // A name that does not resolve is already listed by paintText() as missing.
  if (!environment.fontName || !typography_.resolves(*environment.fontName)) return;
  const std::string asked = "\"" + *environment.fontName + "\"";
  if (const auto& bundleFamily = typography_.bundleFamily(); bundleFamily)
    noteSubstitution("the font " + asked + " is drawn with the bundle's font \"" + *bundleFamily +
                     "\"");
  for (const std::string& family : text.fallbackFamilies())
    noteSubstitution("characters the font " + asked + " lacks are drawn with the machine's \"" +
                     family + "\"");
}

void Painter::noteSubstitution(const std::string& line) {
  // Compares whole lines, so the same family standing in for two asked-for fonts gives two lines.
  if (std::ranges::find(fontSubstitutions_, line) == fontSubstitutions_.end())
    fontSubstitutions_.push_back(line);
}

void Painter::fill(const Rect& rect, std::optional<ui::Color::Name> color, Treatment treatment) {
  const auto drawn = shapeColor(color, treatment, settings_.tint, settings_.primary);
  // No color means the shape is left out of the picture.
  if (!drawn) return;
  cairo_set_source_rgb(cairo_, drawn->red, drawn->green, drawn->blue);
  cairo_rectangle(cairo_, rect.x, rect.y, rect.width, rect.height);
  cairo_fill(cairo_);
}

}  // namespace host::render::engine

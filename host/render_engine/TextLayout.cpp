#include "host/render_engine/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace host::render::engine {
namespace {

// Half a pixel of slack, so rounding in Pango's units never drops a line that fits exactly.
constexpr double kSlackPixels = 0.5;
constexpr std::string_view kEllipsis = "…";
// The first guess at how much text the shown lines hold: a byte for every half em of a line, and
// lines an em and a fifth high, as in Latin text. Where the guess falls short it is doubled.
constexpr double kEmsPerByte = 0.5;
constexpr double kLineHeight = 1.2;

int pangoUnits(double pixels) {
  return static_cast<int>(std::lround(pixels * PANGO_SCALE));
}

double pixels(int units) {
  return units / double(PANGO_SCALE);
}

// The start of the UTF-8 sequence `at` falls in.
std::size_t codePointStart(std::string_view text, std::size_t at) {
  while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

std::string_view trimmedEnd(std::string_view text) {
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

double alignmentFraction(ui::TextAlignment alignment, ui::LayoutDirection direction) {
  const bool rightToLeft = direction == ui::LayoutDirection::rightToLeft;
  switch (alignment) {
    case ui::TextAlignment::leading:
      return rightToLeft ? 1 : 0;
    case ui::TextAlignment::center:
      return 0.5;
    case ui::TextAlignment::trailing:
      return rightToLeft ? 0 : 1;
  }
  return 0;
}

PangoLayoutPtr laidOut(const Typography& typography, const ViewEnvironment& environment,
                       double scale, std::string_view text, std::optional<double> width,
                       std::optional<PangoDirection> direction = std::nullopt) {
  PangoLayoutPtr layout = typography.emptyLayout(environment, scale, direction);
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  if (width) pango_layout_set_width(layout.get(), pangoUnits(*width));
  return layout;
}

double logicalWidth(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return pixels(logical.width);
}

// A line as Pango broke it: where its text lies and where it sits in its layout.
struct BrokenLine {
  PangoLayoutLine* line;
  std::size_t start;
  std::size_t length;
  double top;
  double height;
  double baseline;
};

std::vector<BrokenLine> linesOf(PangoLayout* layout) {
  std::vector<BrokenLine> lines;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    lines.push_back({line, std::size_t(line->start_index), std::size_t(line->length),
                     pixels(logical.y), pixels(logical.height),
                     pixels(pango_layout_iter_get_baseline(iter))});
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  return lines;
}

// Byte offsets in `layout`'s text where a cursor may stand, the start included.
std::vector<std::size_t> cursorPositions(PangoLayout* layout) {
  const char* text = pango_layout_get_text(layout);
  int count = 0;
  const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout, &count);
  std::vector<std::size_t> positions;
  const char* at = text;
  for (int index = 0; index < count; ++index) {
    if (attributes[index].is_cursor_position) positions.push_back(std::size_t(at - text));
    if (*at == '\0') break;
    at = g_utf8_next_char(at);
  }
  if (positions.empty()) positions.push_back(0);
  return positions;
}

ui::LayoutDirection directionOf(PangoLayoutLine* line) {
  return pango_layout_line_get_resolved_direction(line) == PANGO_DIRECTION_RTL
             ? ui::LayoutDirection::rightToLeft
             : ui::LayoutDirection::leftToRight;
}

// A character of a line that no font draws, and where it stands in its layout's text.
struct MissingGlyph {
  int offset;
  char32_t codePoint;
};

// The characters Pango found no glyph for, which it draws as boxes.
void addUnknownGlyphs(PangoLayoutLine* line, std::vector<MissingGlyph>& missing) {
  const char* text = pango_layout_get_text(line->layout);
  for (GSList* runs = line->runs; runs != nullptr; runs = runs->next) {
    const auto* run = static_cast<const PangoGlyphItem*>(runs->data);
    const PangoGlyphString* glyphs = run->glyphs;
    for (int index = 0; index < glyphs->num_glyphs; ++index) {
      const PangoGlyph glyph = glyphs->glyphs[index].glyph;
      if (glyph != 0 && (glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0) continue;
      const int offset = run->item->offset + glyphs->log_clusters[index];
      // An unknown glyph carries its character; HarfBuzz's glyph 0 only its cluster's.
      const bool named = glyph != 0 && glyph != PANGO_GLYPH_INVALID_INPUT;
      missing.push_back({offset, named ? char32_t(glyph & ~PANGO_GLYPH_UNKNOWN_FLAG)
                                       : char32_t(g_utf8_get_char(text + offset))});
    }
  }
}

// Private-use characters mean what one font's maker chose. The phone's fonts have no glyph for
// them, so wherever a machine's font draws one here, the phone draws a box.
void addPrivateUse(PangoLayoutLine* line, std::vector<MissingGlyph>& missing) {
  const char* text = pango_layout_get_text(line->layout);
  const char* end = text + line->start_index + line->length;
  for (const char* at = text + line->start_index; at < end; at = g_utf8_next_char(at)) {
    const gunichar character = g_utf8_get_char(at);
    if (g_unichar_type(character) == G_UNICODE_PRIVATE_USE)
      missing.push_back({int(at - text), char32_t(character)});
  }
}

void addMissingGlyphs(PangoLayoutLine* line, std::vector<char32_t>& codePoints) {
  std::vector<MissingGlyph> missing;
  addUnknownGlyphs(line, missing);
  addPrivateUse(line, missing);
  std::ranges::stable_sort(missing, {}, &MissingGlyph::offset);
  for (const MissingGlyph& glyph : missing)
    if (std::ranges::find(codePoints, glyph.codePoint) == codePoints.end())
      codePoints.push_back(glyph.codePoint);
}

}  // namespace

// A part of the text broken into lines inside the width, and how many of them fit the height.
struct TextBlock::Broken {
  PangoLayoutPtr layout;
  std::string_view part;
  std::vector<BrokenLine> lines;
  std::size_t fitting = 1;
};

TextBlock::~TextBlock() = default;

std::shared_ptr<const TextBlock> TextBlock::set(const Typography& typography, std::string_view text,
                                                const ViewEnvironment& environment, double scale,
                                                const Size& proposal) {
  std::shared_ptr<TextBlock> block(new TextBlock());
  block->scale_ = scale;
  block->alignment_ =
      alignmentFraction(environment.multilineTextAlignment, environment.layoutDirection);
  const double width = std::max(1.0, proposal.width * scale);
  Broken broken = brokenLines(typography, text, environment, scale, proposal);
  block->truncated_ = broken.lines.size() > broken.fitting;
  const std::size_t whole = block->truncated_ ? broken.fitting - 1 : broken.lines.size();
  for (std::size_t index = 0; index < whole; ++index) {
    const BrokenLine& line = broken.lines[index];
    const std::string_view shown = trimmedEnd(broken.part.substr(line.start, line.length));
    block->lines_.push_back(
        {line.line, int(line.start + shown.size()), 0, 0, line.top, line.height, line.baseline});
    block->lineTexts_.emplace_back(shown);
  }
  if (block->truncated_) block->addLastLine(typography, environment, broken, width);
  block->layouts_.push_back(std::move(broken.layout));

  double widest = 0;
  for (Line& line : block->lines_) {
    block->measure(line);
    widest = std::max(widest, line.width);
    block->directions_.push_back(directionOf(line.line));
    addMissingGlyphs(line.line, block->missingGlyphs_);
  }
  const Line& bottom = block->lines_.back();
  block->size_ = {std::min(proposal.width, widest / scale), (bottom.top + bottom.height) / scale};
  block->noteFallbackFamilies(typography, environment);
  return block;
}

TextBlock::Broken TextBlock::brokenLines(const Typography& typography, std::string_view text,
                                         const ViewEnvironment& environment, double scale,
                                         const Size& proposal) {
  const double width = std::max(1.0, proposal.width * scale);
  const double height = proposal.height * scale;
  const double em = std::max(1.0, environment.fontSize * scale);
  // Lay out a part of the text that surely holds every line that can show and two more, so
  // that the last shown line breaks as it would in the whole text; grow it while it does not.
  const double linesThatMayShow = std::floor(height / (kLineHeight * em)) + 1;
  const double bytesPerLine = width / (kEmsPerByte * em) + 1;
  std::size_t bytes = std::size_t((linesThatMayShow + 2) * bytesPerLine) + 16;
  Broken broken;
  for (;;) {
    broken.part = bytes >= text.size() ? text : text.substr(0, codePointStart(text, bytes));
    broken.layout = laidOut(typography, environment, scale, broken.part, width);
    broken.lines = linesOf(broken.layout.get());
    std::size_t fitting = 0;
    while (fitting < broken.lines.size() &&
           broken.lines[fitting].top + broken.lines[fitting].height <= height + kSlackPixels)
      ++fitting;
    broken.fitting = std::max<std::size_t>(fitting, 1);
    if (broken.part.size() == text.size() || broken.lines.size() >= broken.fitting + 2)
      return broken;
    bytes *= 2;
  }
}

void TextBlock::addLastLine(const Typography& typography, const ViewEnvironment& environment,
                            const Broken& broken, double width) {
  // The last line shows as much of what follows as fits before the ellipsis, and keeps its
  // paragraph's direction, so the ellipsis ends the paragraph on the side it runs to.
  const BrokenLine& cut = broken.lines[broken.fitting - 1];
  const BrokenLine& next = broken.lines[broken.fitting];
  const PangoDirection direction = pango_layout_line_get_resolved_direction(cut.line);
  std::string_view rest = broken.part.substr(cut.start, next.start + next.length - cut.start);
  rest = rest.substr(0, rest.find('\n'));
  const auto lineOf = [&](std::string_view shown) {
    return laidOut(typography, environment, scale_, shown, std::nullopt, direction);
  };
  // Cursor positions, so that no grapheme cluster (an emoji sequence, a letter and its marks)
  // is ever cut.
  const std::vector<std::size_t> positions = cursorPositions(lineOf(rest).get());
  const auto ended = [&](std::size_t position) {
    return std::string(trimmedEnd(rest.substr(0, position))) + std::string(kEllipsis);
  };
  std::size_t low = 0, high = positions.size() - 1;
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (logicalWidth(lineOf(ended(positions[middle])).get()) <= width + kSlackPixels)
      low = middle;
    else
      high = middle - 1;
  }
  const std::string last = ended(positions[low]);
  PangoLayoutPtr lastLayout = lineOf(last);
  const BrokenLine shown = linesOf(lastLayout.get()).front();
  lines_.push_back({shown.line, int(last.size()), 0, 0, cut.top, shown.height,
                    cut.top + shown.baseline - shown.top});
  lineTexts_.push_back(last);
  layouts_.push_back(std::move(lastLayout));
}

void TextBlock::measure(Line& line) const {
  // Spaces where a line wraps take no room: the line is aligned by what shows.
  PangoRectangle logical;
  pango_layout_line_get_extents(line.line, nullptr, &logical);
  int left = logical.x, right = logical.x + logical.width;
  const int end = line.line->start_index + line.line->length;
  if (line.shownEnd < end) {
    // The spaces' span, from the leading edge of the first to the trailing edge of the last;
    // they take no room only where they stand at one end of the line.
    const char* text = pango_layout_get_text(line.line->layout);
    const int lastSpace = int(g_utf8_prev_char(text + end) - text);
    int from = 0, to = 0;
    pango_layout_line_index_to_x(line.line, line.shownEnd, FALSE, &from);
    pango_layout_line_index_to_x(line.line, lastSpace, TRUE, &to);
    const int low = std::min(from, to), high = std::max(from, to);
    if (high >= right - 1)
      right = std::max(left, low);
    else if (low <= left + 1)
      left = std::min(right, high);
  }
  line.originX = -pixels(left);
  line.width = pixels(right - left);
}

void TextBlock::noteFallbackFamilies(const Typography& typography,
                                     const ViewEnvironment& environment) {
  const std::optional<std::string>& bundleFamily = typography.bundleFamily();
  if (!environment.fontName || !typography.resolves(*environment.fontName) || !bundleFamily) return;
  for (const Line& line : lines_) {
    for (GSList* runs = line.line->runs; runs != nullptr; runs = runs->next) {
      const auto* run = static_cast<const PangoLayoutRun*>(runs->data);
      PangoFontDescription* face = pango_font_describe(run->item->analysis.font);
      const char* family = pango_font_description_get_family(face);
      if (family != nullptr && *bundleFamily != family &&
          std::ranges::find(fallbackFamilies_, family) == fallbackFamilies_.end())
        fallbackFamilies_.emplace_back(family);
      pango_font_description_free(face);
    }
  }
}

double TextBlock::lineX(const Line& line, double frameWidthPixels) const {
  return (frameWidthPixels - line.width) * alignment_;
}

std::vector<Rect> TextBlock::lineRects(const Rect& frame) const {
  std::vector<Rect> rects;
  for (const Line& line : lines_)
    rects.push_back({frame.x + lineX(line, frame.width * scale_) / scale_,
                     frame.y + line.top / scale_, line.width / scale_, line.height / scale_});
  return rects;
}

void TextBlock::draw(cairo_t* cairo, const Rect& frame) const {
  // Text is set in pixels, at its absolute size, so the drawing matches the measure.
  cairo_save(cairo);
  cairo_identity_matrix(cairo);
  for (const Line& line : lines_) {
    cairo_move_to(cairo, frame.x * scale_ + lineX(line, frame.width * scale_) + line.originX,
                  frame.y * scale_ + line.baseline);
    pango_cairo_show_layout_line(cairo, line.line);
  }
  cairo_restore(cairo);
}

}  // namespace host::render::engine

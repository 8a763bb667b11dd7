#pragma once

#include <cairo.h>

#include <optional>

#include "host/geometry/Geometry.h"
#include "host/render/DrawnContent.h"
#include "host/render_engine/TextLayout.h"

namespace host::render::engine {

// What the picture on `cairo`'s target holds under the glyphs `text` is about to draw inside
// `frame` (points, at the block's scale), read before they are drawn: the luminance of the
// pixels of the widget (not those outside its rounded shape) that its glyphs cover at least
// half. None when no glyph covers a pixel of the widget.
std::optional<TextBackdrop> backdropOf(cairo_t* cairo, const TextBlock& text, const Rect& frame,
                                       double scale);

}  // namespace host::render::engine

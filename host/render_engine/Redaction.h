#pragma once

#include <cairo.h>

#include "host/geometry/Geometry.h"
#include "host/render_engine/TextLayout.h"
#include "host/settings/Color.h"

namespace host::render::engine {

// How much of the text's color a placeholder's bar keeps.
inline constexpr double kRedactedOpacity = 0.3;

// The text as a widget still loading shows it: each line a rounded bar as long as the line, in
// the text's color at reduced opacity, and no glyph of it.
void drawRedacted(cairo_t* cairo, const TextBlock& text, const Rect& frame, const Color& color);

}  // namespace host::render::engine

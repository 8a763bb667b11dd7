#pragma once

#include <cairo.h>

#include <optional>
#include <string>

#include "host/render/ViewEnvironment.h"

namespace host::render {

// A color to draw with, each channel from 0 to 1.
struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
};

// How a piece of content is colored when the widget is drawn accented: the accent group in
// the one tint, the rest in white.
enum class Treatment {
  original,             // full color
  white,                // the content's shape in white
  tint,                 // the content's shape in the tint
  desaturated,          // grey by its lightness
  desaturatedThenTint,  // grey by its lightness, then tinted
};

// A soft sky blue over a deep night blue, calm beside the app's own pictures.
inline constexpr Color kAccentTint{0.62, 0.80, 0.97};
inline constexpr Color kAccentedBackdrop{0.08, 0.10, 0.16};

Treatment imageTreatment(bool accented, const ViewEnvironment& environment);
Treatment shapeTreatment(bool accented, const ViewEnvironment& environment);

// A copy of `image` (ARGB32) colored as `treatment` says; none when no memory is left for it.
cairo_surface_t* treatedCopy(cairo_surface_t* image, Treatment treatment);

// The color of a text or a filled shape: `color` is the toolkit's color, none the primary
// color. None back when it draws nothing (clear).
std::optional<Color> shapeColor(std::optional<ui::Color::Name> color, Treatment treatment);

}  // namespace host::render

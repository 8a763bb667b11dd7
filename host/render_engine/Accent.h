#pragma once

#include <cairo.h>

#include <optional>
#include <string>

#include "host/render_engine/ViewEnvironment.h"
#include "host/settings/Color.h"
#include "platform/ui/NodeSchema.h"

namespace host::render::engine {

// How a piece of content is colored when the widget is drawn accented: the accent group in the
// one tint, the rest (the default group) in white.
enum class Treatment {
  original,          // full color
  white,             // the content's alpha in white
  tint,              // the content's alpha in the tint
  whiteByLuminance,  // the content's luminance as alpha, in white
  tintByLuminance,   // the content's luminance as alpha, in the tint
};

// The accent color the user chose is the tint; white unless they chose another. The backdrop
// is a deep night blue, calm beside the app's own pictures.
inline constexpr Color kDefaultTint = kWhite;
inline constexpr Color kAccentedBackdrop{0.08, 0.10, 0.16};

// How a node of `role` is colored under `environment`, drawn accented or not.
Treatment treatment(ui::schema::AccentRole role, bool accented, const ViewEnvironment& environment);

// A copy of `image` (ARGB32) colored as `treatment` says, in `tint` where it is tinted; none
// when no memory is left for it.
cairo_surface_t* treatedCopy(cairo_surface_t* image, Treatment treatment,
                             const Color& tint = kDefaultTint);

// The color of a text or a filled shape: `color` is the toolkit's color, none the primary
// color (`primary`, which follows the appearance). None back when it draws nothing (clear).
std::optional<Color> shapeColor(std::optional<ui::Color::Name> color, Treatment treatment,
                                const Color& tint = kDefaultTint, const Color& primary = kBlack);

}  // namespace host::render::engine

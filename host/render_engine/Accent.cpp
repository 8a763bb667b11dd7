#include "host/render_engine/Accent.h"

#include <cmath>
#include <cstdint>

namespace host::render::engine {
namespace {

std::uint32_t channel(double value) {
  return static_cast<std::uint32_t>(std::lround(value));
}

// Pixels are premultiplied: a shape's color is scaled by its alpha, and a lightness taken from
// premultiplied channels already is.
std::uint32_t treatedPixel(std::uint32_t pixel, Treatment treatment, const Color& tint) {
  const std::uint32_t alpha = pixel >> 24;
  const double lightness =
      0.2126 * ((pixel >> 16) & 0xff) + 0.7152 * ((pixel >> 8) & 0xff) + 0.0722 * (pixel & 0xff);
  Color color{1, 1, 1};
  double amount = alpha;
  switch (treatment) {
    case Treatment::original:
      return pixel;
    case Treatment::white:
      break;
    case Treatment::tint:
      color = tint;
      break;
    case Treatment::desaturated:
      amount = lightness;
      break;
    case Treatment::desaturatedThenTint:
      color = tint, amount = lightness;
      break;
  }
  return (alpha << 24) | (channel(amount * color.red) << 16) |
         (channel(amount * color.green) << 8) | channel(amount * color.blue);
}

Treatment pictureTreatment(const ViewEnvironment& environment) {
  if (environment.accentedRenderingMode) {
    switch (*environment.accentedRenderingMode) {
      case ui::WidgetAccentedRenderingMode::fullColor:
        return Treatment::original;
      case ui::WidgetAccentedRenderingMode::accentedDesaturated:
        return Treatment::desaturatedThenTint;
      case ui::WidgetAccentedRenderingMode::accented:
        return Treatment::tint;
      case ui::WidgetAccentedRenderingMode::desaturated:
        return Treatment::desaturated;
    }
  }
  // An accentable picture keeps its shading in the tint, so it stays a picture.
  return environment.accentable ? Treatment::desaturatedThenTint : Treatment::white;
}

}  // namespace

Treatment treatment(ui::schema::AccentRole role, bool accented,
                    const ViewEnvironment& environment) {
  using ui::schema::AccentRole;
  if (!accented) return Treatment::original;
  switch (role) {
    case AccentRole::picture:
      return pictureTreatment(environment);
    case AccentRole::shape:
      return environment.accentable ? Treatment::tint : Treatment::white;
    case AccentRole::none:
    case AccentRole::backdropReplaces:
      return Treatment::original;
  }
  return Treatment::original;
}

cairo_surface_t* treatedCopy(cairo_surface_t* image, Treatment treatment, const Color& tint) {
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(copy);
    return nullptr;
  }
  cairo_surface_flush(image);
  const int fromStride = cairo_image_surface_get_stride(image);
  const int toStride = cairo_image_surface_get_stride(copy);
  const unsigned char* from = cairo_image_surface_get_data(image);
  unsigned char* to = cairo_image_surface_get_data(copy);
  const bool opaque = cairo_image_surface_get_format(image) == CAIRO_FORMAT_RGB24;
  for (int y = 0; y < height; ++y) {
    const auto* source = reinterpret_cast<const std::uint32_t*>(from + y * fromStride);
    auto* target = reinterpret_cast<std::uint32_t*>(to + y * toStride);
    for (int x = 0; x < width; ++x)
      target[x] = treatedPixel(opaque ? source[x] | 0xff000000u : source[x], treatment, tint);
  }
  cairo_surface_mark_dirty(copy);
  return copy;
}

std::optional<Color> shapeColor(std::optional<ui::Color::Name> color, Treatment treatment,
                                const Color& tint, const Color& primary) {
  if (color == ui::Color::Name::clear) return std::nullopt;
  if (treatment == Treatment::white) return kWhite;
  if (treatment == Treatment::tint) return tint;
  if (color == ui::Color::Name::white) return kWhite;
  if (color == ui::Color::Name::black) return kBlack;
  return primary;
}

}  // namespace host::render::engine

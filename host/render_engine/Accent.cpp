#include "host/render_engine/Accent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace host::render::engine {
namespace {

using Shades = std::array<std::uint32_t, 256>;

std::uint32_t byteOf(double channel) {
  return static_cast<std::uint32_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
}

// The premultiplied pixel of `color` at every alpha: each channel the color's byte times the
// alpha over 255, rounded to the nearest (255 is odd, so there is never a tie).
Shades shadesOf(const Color& color) {
  const std::uint32_t red = byteOf(color.red), green = byteOf(color.green),
                      blue = byteOf(color.blue);
  Shades shades{};
  for (std::uint32_t alpha = 0; alpha < shades.size(); ++alpha) {
    const auto scaled = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    shades[alpha] = alpha << 24 | scaled(red) << 16 | scaled(green) << 8 | scaled(blue);
  }
  return shades;
}

// Rec. 709 luminance, its weights in ten-thousandths, rounded to the nearest byte. Pixels are
// premultiplied, so the luminance of their channels already is the color's times its alpha.
std::uint32_t luminance(std::uint32_t pixel) {
  constexpr std::uint32_t kRed = 2126, kGreen = 7152, kBlue = 722, kWhole = 10000;
  return (kRed * ((pixel >> 16) & 0xff) + kGreen * ((pixel >> 8) & 0xff) + kBlue * (pixel & 0xff) +
          kWhole / 2) /
         kWhole;
}

template <typename Treat>
void treatPixels(cairo_surface_t* image, cairo_surface_t* copy, Treat treat) {
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int fromStride = cairo_image_surface_get_stride(image);
  const int toStride = cairo_image_surface_get_stride(copy);
  const unsigned char* from = cairo_image_surface_get_data(image);
  unsigned char* to = cairo_image_surface_get_data(copy);
  // An opaque image leaves its alpha byte undefined.
  const std::uint32_t opaque =
      cairo_image_surface_get_format(image) == CAIRO_FORMAT_RGB24 ? 0xff000000u : 0;
  for (int y = 0; y < height; ++y) {
    const auto* source = reinterpret_cast<const std::uint32_t*>(from + y * fromStride);
    auto* target = reinterpret_cast<std::uint32_t*>(to + y * toStride);
    for (int x = 0; x < width; ++x) target[x] = treat(source[x] | opaque);
  }
}

Treatment pictureTreatment(const ViewEnvironment& environment) {
  // An image joins the accent group unless its rendering mode takes it out; an opaque picture
  // so becomes a flat silhouette of the tint, which is why the modes exist.
  switch (environment.accentedRenderingMode.value_or(ui::WidgetAccentedRenderingMode::accented)) {
    case ui::WidgetAccentedRenderingMode::fullColor:
      return Treatment::original;
    case ui::WidgetAccentedRenderingMode::accentedDesaturated:
      return Treatment::tintByLuminance;
    case ui::WidgetAccentedRenderingMode::accented:
      return Treatment::tint;
    case ui::WidgetAccentedRenderingMode::desaturated:
      return Treatment::whiteByLuminance;
  }
  return Treatment::tint;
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
  cairo_surface_t* copy =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(image),
                                 cairo_image_surface_get_height(image));
  if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(copy);
    return nullptr;
  }
  cairo_surface_flush(image);
  const bool tinted = treatment == Treatment::tint || treatment == Treatment::tintByLuminance;
  const Shades shades = shadesOf(tinted ? tint : kWhite);
  switch (treatment) {
    case Treatment::original:
      treatPixels(image, copy, [](std::uint32_t pixel) { return pixel; });
      break;
    case Treatment::white:
    case Treatment::tint:
      treatPixels(image, copy, [&](std::uint32_t pixel) { return shades[pixel >> 24]; });
      break;
    case Treatment::whiteByLuminance:
    case Treatment::tintByLuminance:
      treatPixels(image, copy, [&](std::uint32_t pixel) { return shades[luminance(pixel)]; });
      break;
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

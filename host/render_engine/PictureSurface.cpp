/*
 * Copies a Cairo image surface into a Picture of RGBA bytes with no padding between rows, undoing
 * the premultiplied alpha on the way.
 */
#include "host/render_engine/PictureSurface.h"

namespace host::render::engine {
namespace {

std::uint8_t unpremultiplied(std::uint32_t channel, std::uint32_t alpha) {
  // Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 =
  // 128. Alpha must not be zero, and a channel no larger than alpha stays within 255.
  return static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
}

}  // namespace

void unpremultiplyRow(const std::uint32_t* argb, int width, std::uint8_t* out) {
  for (int x = 0; x < width; ++x, out += 4) {
    const std::uint32_t pixel = argb[x], alpha = pixel >> 24;
    const std::uint32_t red = (pixel >> 16) & 0xff, green = (pixel >> 8) & 0xff,
                        blue = pixel & 0xff;
    if (alpha == 255) {
      out[0] = red, out[1] = green, out[2] = blue, out[3] = 255;
    } else if (alpha == 0) {
      // Handled apart because the division needs a nonzero alpha.
      out[0] = out[1] = out[2] = out[3] = 0;
    } else {
      out[0] = unpremultiplied(red, alpha), out[1] = unpremultiplied(green, alpha);
      out[2] = unpremultiplied(blue, alpha), out[3] = std::uint8_t(alpha);
    }
  }
}

Picture pictureOf(cairo_surface_t* surface) {
  // Finishes pending drawing before the pixels are read directly.
  cairo_surface_flush(surface);
  Picture picture{
      cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {}};
  picture.rgba.resize(std::size_t(picture.width) * picture.height * 4);
  // Rows may be padded, so the source advances by stride and the output by `rowBytes`.
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const std::size_t rowBytes = std::size_t(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y)
    unpremultiplyRow(reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride),
                     picture.width, picture.rgba.data() + rowBytes * y);
  return picture;
}

}  // namespace host::render::engine

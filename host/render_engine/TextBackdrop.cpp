#include "host/render_engine/TextBackdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "host/render/Luminance.h"

namespace host::render::engine {
namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

// The pixels of the target the frame spans, cut to the target.
struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The lines' extent in pixels, with half a line of slack all round for glyphs that reach past
// their line (marks above Thai letters, a swash), cut to the target.
PixelBox boxOf(cairo_surface_t* target, const TextBlock& text, const Rect& frame, double scale) {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool first = true;
  for (const Rect& line : text.lineRects(frame)) {
    const double slack = line.height / 2;
    left = first ? line.x - slack : std::min(left, line.x - slack);
    top = first ? line.y - slack : std::min(top, line.y - slack);
    right = first ? line.maxX() + slack : std::max(right, line.maxX() + slack);
    bottom = first ? line.maxY() + slack : std::max(bottom, line.maxY() + slack);
    first = false;
  }
  const int x = std::max(0, int(std::floor(left * scale)));
  const int y = std::max(0, int(std::floor(top * scale)));
  const int width = std::min(cairo_image_surface_get_width(target), int(std::ceil(right * scale)));
  const int height =
      std::min(cairo_image_surface_get_height(target), int(std::ceil(bottom * scale)));
  return {x, y, std::max(0, width - x), std::max(0, height - y)};
}

// The glyphs' coverage of the box, one byte a pixel: the text drawn alone, in alpha only.
std::unique_ptr<cairo_surface_t, SurfaceDeleter> coverageOf(const TextBlock& text,
                                                            const Rect& frame,
                                                            const PixelBox& box) {
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> mask(
      cairo_image_surface_create(CAIRO_FORMAT_A8, box.width, box.height));
  cairo_surface_set_device_offset(mask.get(), -box.x, -box.y);
  std::unique_ptr<cairo_t, ContextDeleter> cairo(cairo_create(mask.get()));
  cairo_set_source_rgba(cairo.get(), 0, 0, 0, 1);
  text.draw(cairo.get(), frame);
  cairo_surface_flush(mask.get());
  return mask;
}

// Luminances counted in bins a thousandth wide: finer than any contrast ratio needs, and no
// list of every pixel to sort.
constexpr std::size_t kBins = 1024;
using Histogram = std::array<std::uint32_t, kBins>;

std::size_t binOf(std::uint32_t argb) {
  const double luminance =
      relativeLuminance(std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb));
  return std::min(kBins - 1, std::size_t(luminance * kBins));
}

// The luminance below which `fraction` of the counted pixels lie: the middle of its bin.
double percentile(const Histogram& counts, std::uint64_t total, double fraction) {
  const auto wanted = std::uint64_t(fraction * double(total - 1));
  std::uint64_t seen = 0;
  for (std::size_t bin = 0; bin < kBins; ++bin) {
    seen += counts[bin];
    if (seen > wanted) return (double(bin) + 0.5) / kBins;
  }
  return 1;
}

}  // namespace

std::optional<TextBackdrop> backdropOf(cairo_t* cairo, const TextBlock& text, const Rect& frame,
                                       double scale) {
  cairo_surface_t* target = cairo_get_target(cairo);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
  const PixelBox box = boxOf(target, text, frame, scale);
  if (box.width == 0 || box.height == 0) return std::nullopt;
  const auto mask = coverageOf(text, frame, box);
  if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  cairo_surface_flush(target);
  const unsigned char* pixels = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  const unsigned char* coverage = cairo_image_surface_get_data(mask.get());
  const int coverageStride = cairo_image_surface_get_stride(mask.get());
  Histogram counts{};
  std::uint64_t total = 0;
  for (int row = 0; row < box.height; ++row) {
    const auto* argb = reinterpret_cast<const std::uint32_t*>(pixels + (box.y + row) * stride);
    const unsigned char* covered = coverage + row * coverageStride;
    for (int column = 0; column < box.width; ++column) {
      const std::uint32_t pixel = argb[box.x + column];
      // Inside the widget every pixel is opaque: the widget's own backdrop is drawn first.
      if (covered[column] < 128 || (pixel >> 24) != 0xff) continue;
      ++counts[binOf(pixel)];
      ++total;
    }
  }
  if (total == 0) return std::nullopt;
  return TextBackdrop{percentile(counts, total, 0.1), percentile(counts, total, 0.5),
                      percentile(counts, total, 0.9)};
}

}  // namespace host::render::engine

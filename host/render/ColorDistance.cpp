/*
 * Measures how different two colors look and turns RGBA pixels into the L*a*b* values this takes.
 * Each pixel is first laid over both black and white, so that a difference in alpha shows as one
 * in color; the batch then goes through one shared Little CMS transform.
 */
#include "host/render/ColorDistance.h"

#include <lcms2.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace host::render {
namespace {

struct TransformDeleter {
  void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;

// From 8-bit sRGB to L*a*b*; made once and shared by every thread (no cache, so that
// transforming from several threads at once is safe).
const Transform& sRGBToLab() {
  static const Transform transform = [] {
    cmsHPROFILE sRGB = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    Transform made(cmsCreateTransform(sRGB, TYPE_RGB_8, lab, TYPE_Lab_DBL,
                                      INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE));
    // The finished transform no longer needs the profiles; closing them before the check keeps the
    // throw from leaking them.
    cmsCloseProfile(sRGB);
    cmsCloseProfile(lab);
    if (!made) throw std::runtime_error("no sRGB to L*a*b* transform");
    return made;
  }();
  return transform;
}

std::uint8_t over(std::uint8_t channel, std::uint8_t alpha, int background) {
  // Straight alpha, with 127 added to round to nearest: 200 at alpha 128 over 255 is (25600 +
  // 32385 + 127) / 255 = 227.
  return std::uint8_t((channel * alpha + background * (255 - alpha) + 127) / 255);
}

}  // namespace

double ciede2000(const Lab& first, const Lab& second) {
  const cmsCIELab one{first.lightness, first.a, first.b};
  const cmsCIELab other{second.lightness, second.a, second.b};
  return cmsCIE2000DeltaE(&one, &other, 1, 1, 1);
}

// `labs` needs room for two values per pixel, black first: pixel 3 fills labs[6] and labs[7].
void labsOverBlackAndWhite(std::span<const std::uint8_t> rgba, std::span<Lab> labs) {
  const std::size_t pixels = rgba.size() / 4;
  std::vector<std::uint8_t> rgb(pixels * 2 * 3);
  for (std::size_t i = 0; i < pixels; ++i)
    for (int background = 0; background < 2; ++background)
      for (int channel = 0; channel < 3; ++channel)
        rgb[(i * 2 + std::size_t(background)) * 3 + std::size_t(channel)] =
            over(rgba[i * 4 + std::size_t(channel)], rgba[i * 4 + 3], background * 255);
  std::vector<cmsCIELab> converted(pixels * 2);
  cmsDoTransform(sRGBToLab().get(), rgb.data(), converted.data(), cmsUInt32Number(pixels * 2));
  for (std::size_t i = 0; i < converted.size(); ++i)
    labs[i] = {converted[i].L, converted[i].a, converted[i].b};
}

}  // namespace host::render

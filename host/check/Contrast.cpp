/*
 * Rates how clearly a text stands out from the pixels behind it, by the less favourable end of
 * their luminance range.
 */
#include "host/check/Contrast.h"

#include <algorithm>

#include "host/render/Luminance.h"

namespace host::check {

double contrastRatio(double first, double second) {
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

std::optional<double> textContrast(const render::DrawnText& text) {
  if (!text.color || !text.backdrop) return std::nullopt;
  const double own = render::relativeLuminance(*text.color);
  const render::TextBackdrop& behind = *text.backdrop;
  if (behind.low <= own && own <= behind.high) return 1.0;
  // For 0.5 over 0.1 to 0.2, the ratios are about 3.67 and 2.2, giving 2.2.
  return std::min(contrastRatio(own, behind.low), contrastRatio(own, behind.high));
}

}  // namespace host::check

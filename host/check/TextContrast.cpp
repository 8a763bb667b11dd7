/*
 * Finds the lowest contrast among a picture's texts and reports it when it is under
 * kLeastTextContrast, so a picture yields one observation at most. Texts for which textContrast
 * gives no ratio are passed over.
 */
#include "host/check/TextContrast.h"

#include <cstdio>

#include "host/check/Contrast.h"

namespace host::check {
namespace {

std::string ratioText(double ratio) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f:1", ratio);
  return text;
}

std::optional<Observation> observe(const CheckedPicture& picture) {
  std::optional<double> lowest;
  for (const render::DrawnText& text : picture.result.texts)
    if (const auto ratio = textContrast(text); ratio && (!lowest || *ratio < *lowest))
      lowest = ratio;
  if (!lowest || *lowest >= kLeastTextContrast) return std::nullopt;
  // The quotient grows as contrast falls: a ratio at half the least gives badness 2.
  return Observation{"contrast " + ratioText(*lowest) + " with what is behind it, under " +
                         ratioText(kLeastTextContrast),
                     kLeastTextContrast / *lowest};
}

}  // namespace

const PictureRule kTextContrast{
    {"text-contrast", Severity::error, "Text hard to read against what is behind it",
     "The text's contrast with the pixels behind its glyphs is below the least WCAG 2.x asks for "
     "text."},
    &observe};

}  // namespace host::check

#pragma once

#include <optional>

#include "host/render/DrawnContent.h"

namespace host::check {

// The least contrast WCAG 2.x asks of text, as the phone's accessibility audit measures it.
inline constexpr double kLeastTextContrast = 4.5;

// The contrast ratio of two relative luminances, (lighter + 0.05) / (darker + 0.05): from 1
// for the same luminance to 21 for black and white.
double contrastRatio(double first, double second);

// The contrast nine tenths of a text's glyphs have against the pixels behind them, at least:
// against the backdrop's tenth or ninetieth percentile, whichever lies nearer the text's own
// luminance, and 1 where the text's luminance lies between them. None for a text drawn without
// glyphs or without its backdrop measured.
std::optional<double> textContrast(const render::DrawnText& text);

}  // namespace host::check

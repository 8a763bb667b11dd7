#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assets/generator/Canvas.h"

namespace tovel::assets {

// The two picture sizes, in pixels: the small widget (170 points square) and the medium widget
// (364 by 170 points), both at three pixels a point. Either stays well under the largest picture
// the widget host accepts.
inline constexpr int kSmallWidth = 510;
inline constexpr int kSmallHeight = 510;
inline constexpr int kLargeWidth = 1092;
inline constexpr int kLargeHeight = 510;

// One picture the views can ask for: its asset name, its size and how to draw it.
struct Artwork {
  std::string name;
  int width;
  int height;
  std::function<void(Canvas&)> paint;
};

// Every picture, lettered in `fontFamily`: the calming tools, the technique backgrounds and the
// SOS sets, each small and large.
std::vector<Artwork> catalogue(const std::string& fontFamily);

}  // namespace tovel::assets

#pragma once

#include <algorithm>

namespace tovel::assets {

// An axis-aligned rectangle in pixels.
struct Box {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  double centreX() const { return x + width / 2; }
  double centreY() const { return y + height / 2; }
  double shorterSide() const { return std::min(width, height); }

  // The point at fractions (fx, fy) of the way across and down.
  double atX(double fx) const { return x + width * fx; }
  double atY(double fy) const { return y + height * fy; }
};

}  // namespace tovel::assets

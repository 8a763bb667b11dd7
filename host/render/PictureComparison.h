#pragma once

#include <cstdint>

#include "host/render/Picture.h"

namespace host::render {

// How far two pictures may part and still count as the same. A pixel is the same when no
// channel parts by more than `perChannel`, or when its colors lie within a CIEDE2000 distance
// of `colorDistance` (0: never), over black and over white alike; the picture is the same when
// at most `differingPixels` pixels, or at most `differingArea` of its area (0 to 1), are not.
struct Tolerance {
  int perChannel = 0;
  std::int64_t differingPixels = 0;
  double colorDistance = 0;
  double differingArea = 0;
};

struct Comparison {
  bool sameSize = true;
  // Pixels beyond the tolerance; every pixel of the diff when the sizes differ.
  std::int64_t differingPixels = 0;
  int largestDifference = 0;  // over every channel of every pixel both pictures have
  // The expected picture faded to grey, each differing pixel in opaque magenta; as large as
  // the larger of the two in each direction.
  Picture diff;

  bool within(const Tolerance& tolerance) const;
};

// Compares pixel by pixel, channel by channel (alpha included, colors not premultiplied).
Comparison compare(const Picture& expected, const Picture& actual, const Tolerance& tolerance);

}  // namespace host::render

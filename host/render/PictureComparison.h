#pragma once

#include <cstdint>

#include "host/render/Picture.h"

namespace host::render {

// How far two pictures may part and still count as the same: each channel of a pixel by at most
// `perChannel`, and at most `differingPixels` pixels beyond that.
struct Tolerance {
  int perChannel = 0;
  std::int64_t differingPixels = 0;
};

struct Comparison {
  bool sameSize = true;
  // Pixels some channel of which parts by more than `perChannel`; every pixel of the diff when
  // the sizes differ.
  std::int64_t differingPixels = 0;
  int largestDifference = 0;  // over every channel of every pixel both pictures have
  // The expected picture faded to grey, each differing pixel in opaque magenta; as large as
  // the larger of the two in each direction.
  Picture diff;

  bool within(const Tolerance& tolerance) const {
    return sameSize && differingPixels <= tolerance.differingPixels;
  }
};

// Compares pixel by pixel, channel by channel (alpha included, colors not premultiplied).
Comparison compare(const Picture& expected, const Picture& actual, int perChannel);

}  // namespace host::render

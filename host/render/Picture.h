#pragma once

#include <cstdint>
#include <vector>

namespace host::render {

// A drawn picture: rows of red, green, blue and alpha bytes, alpha not premultiplied.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // The pixel at (x, y) as 0xRRGGBBAA.
  std::uint32_t pixel(int x, int y) const;

  friend bool operator==(const Picture&, const Picture&) = default;
};

}  // namespace host::render

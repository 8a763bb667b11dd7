/*
 * Packs four bytes into one number, red highest; x and y must lie inside the picture.
 */
#include "host/render/Picture.h"

namespace host::render {
std::uint32_t Picture::pixel(int x, int y) const {
  const std::uint8_t* at = rgba.data() + (std::size_t(y) * width + x) * 4;
  return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 |
         at[3];
}

}  // namespace host::render

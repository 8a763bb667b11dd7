/*
 * Counts code points by skipping UTF-8 continuation bytes, 10xxxxxx: C3 A9 counts once.
 */
#include "host/check/TextLength.h"

namespace host::check {

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (char byte : text)
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace host::check

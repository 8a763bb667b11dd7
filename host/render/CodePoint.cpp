/*
 * Pads to four uppercase hexadecimal digits: 0x41 gives "U+0041", 0x1F469 gives "U+1F469".
 */
#include "host/render/CodePoint.h"

#include <cstdio>

namespace host::render {

std::string codePointName(char32_t codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return name;
}

}  // namespace host::render

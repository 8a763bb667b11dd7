#pragma once

#include <string>

namespace host::render {

// A character as Unicode names it: "U+0E01", "U+1F469", at least four hexadecimal digits.
std::string codePointName(char32_t codePoint);

}  // namespace host::render

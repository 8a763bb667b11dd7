#pragma once

#include <cstddef>
#include <string_view>

namespace host::check {

// The characters (Unicode code points) of UTF-8 text: how the check tells a text's length
// without quoting it.
std::size_t characterCount(std::string_view text);

}  // namespace host::check

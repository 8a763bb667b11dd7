#pragma once

#include <cstddef>
#include <string_view>

namespace terminal {

// How many bytes the well-formed UTF-8 sequence starting at `at` in `text` has; 0 when the byte
// there begins none, or the sequence is cut short or malformed.
std::size_t validSequenceLength(std::string_view text, std::size_t at);

}  // namespace terminal

#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace terminal {

// A character that can drive a terminal or reorder what it shows rather than being shown: the
// C0 controls and DEL, the C1 controls (U+0080 to U+009F, among them the one-byte CSI U+009B),
// and the bidirectional controls (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069),
// which make a terminal show text in another order than it was written.
struct ControlCharacter {
  char32_t codePoint = 0;
  std::size_t length = 0;  // its bytes in UTF-8
};

// The control character that starts at `at` in `text`; none when another character, or a byte
// that begins no valid UTF-8 sequence, starts there.
std::optional<ControlCharacter> controlCharacterAt(std::string_view text, std::size_t at);

}  // namespace terminal

#include "terminal/ControlCharacter.h"

namespace terminal {
namespace {

bool isBidirectionalControl(char32_t codePoint) {
  return codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
         (codePoint >= 0x202A && codePoint <= 0x202E) ||
         (codePoint >= 0x2066 && codePoint <= 0x2069);
}

unsigned byteAt(std::string_view text, std::size_t at) {
  return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
}

bool isContinuation(unsigned byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

// Every control character is one byte or a two- or three-byte sequence, so the rest of the
// text never needs decoding: most characters are told apart by their lead byte alone.
std::optional<ControlCharacter> controlCharacterAt(std::string_view text, std::size_t at) {
  const unsigned lead = byteAt(text, at);
  if (at >= text.size()) return std::nullopt;
  if (lead < 0x20 || lead == 0x7F) return ControlCharacter{lead, 1};
  const unsigned second = byteAt(text, at + 1);
  if ((lead == 0xC2 || lead == 0xD8) && isContinuation(second)) {
    const char32_t codePoint = ((lead & 0x1F) << 6) | (second & 0x3F);
    if (codePoint <= 0x9F || codePoint == 0x061C) return ControlCharacter{codePoint, 2};
    return std::nullopt;
  }
  const unsigned third = byteAt(text, at + 2);
  if (lead == 0xE2 && isContinuation(second) && isContinuation(third)) {
    const char32_t codePoint = ((lead & 0x0F) << 12) | ((second & 0x3F) << 6) | (third & 0x3F);
    if (isBidirectionalControl(codePoint)) return ControlCharacter{codePoint, 3};
  }
  return std::nullopt;
}

}  // namespace terminal

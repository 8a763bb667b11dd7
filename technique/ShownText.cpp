/*
 * Shortens text to a byte limit without splitting a UTF-8 character.
 */
#include "technique/ShownText.h"

namespace tovel {
namespace {

// UTF-8 continuation bytes have the bit form 10xxxxxx.
bool isContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string shownText(std::string_view text) {
  if (text.size() <= kLongestShownText) return std::string(text);
  // text[end] is the first byte dropped. If a three-byte character starts at 65535, byte 65536 is
  // a continuation byte, so end steps back to 65535 and the whole character goes.
  std::size_t end = kLongestShownText;
  while (end > 0 && isContinuationByte(text[end])) --end;
  return std::string(text.substr(0, end));
}

}  // namespace tovel

/*
 * Takes the expected length from the lead byte, then has simdjson validate just those bytes. The
 * byte at `at` is read unchecked, so `at` must lie inside the text.
 */
#include "terminal/UTF8Sequence.h"

#include <simdjson.h>

namespace terminal {
namespace {

std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  // Continuation bytes, the overlong leads 0xC0 and 0xC1, and leads past U+10FFFF.
  return 0;
}

}  // namespace

std::size_t validSequenceLength(std::string_view text, std::size_t at) {
  const std::size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
  if (length == 0 || at + length > text.size()) return 0;
  if (length > 1 && !simdjson::validate_utf8(text.data() + at, length)) return 0;
  return length;
}

}  // namespace terminal

/*
 * Converts bytes to hex text and back, high digit first; decoding is all or nothing.
 */
#include "tools/HexCoding.h"

namespace tools {
namespace {

// The -1 for a character that is no hex digit lies outside 0 to 15, so callers can test for it.
int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string hexString(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // The unsigned type keeps bytes from 0x80 up from becoming negative indexes.
  for (unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

// Empty input gives an empty string, not nullopt.
std::optional<std::string> bytesFromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = digitValue(hex[i]);
    int low = digitValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "4a" gives 4 and 10, so 4 << 4 | 10 is 74, the byte 0x4A.
    bytes += char(high << 4 | low);
  }
  return bytes;
}

}  // namespace tools

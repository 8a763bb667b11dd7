/*
 * Escapes text in a single pass. Each step takes a control character, one byte that begins no
 * valid sequence, or a whole valid sequence, and moves on by just what it took. The two public
 * functions differ only in whether line feeds are kept.
 */
#include "terminal/TerminalText.h"

#include <cstdio>

#include "terminal/ControlCharacter.h"
#include "terminal/UTF8Sequence.h"

namespace terminal {
namespace {

std::string hexByte(unsigned char byte) {
  // Four characters and the terminating null: 0x1B becomes \x1b.
  char escaped[5];
  std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
  return escaped;
}

std::string escapedControl(char32_t codePoint) {
  switch (codePoint) {
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    case '\r':
      return "\\r";
    default:
      break;
  }
  if (codePoint < 0x80) return hexByte(static_cast<unsigned char>(codePoint));
  char code[11];
  std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(codePoint));
  return code;
}

std::string escaped(std::string_view text, bool keepLineFeeds) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    // Asked before the validity check, since U+009B is also well-formed UTF-8 and would otherwise
    // be copied unescaped.
    if (const auto control = controlCharacterAt(text, at)) {
      if (control->codePoint == '\n' && keepLineFeeds)
        out += '\n';
      else
        out += escapedControl(control->codePoint);
      at += control->length;
      continue;
    }
    const std::size_t length = validSequenceLength(text, at);
    if (length == 0) {
      out += hexByte(static_cast<unsigned char>(text[at]));
      ++at;
      continue;
    }
    out.append(text, at, length);
    at += length;
  }
  return out;
}

}  // namespace

std::string terminalSafe(std::string_view text) {
  return escaped(text, false);
}

std::string terminalLines(std::string_view text) {
  return escaped(text, true);
}

}  // namespace terminal

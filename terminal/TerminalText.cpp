#include "terminal/TerminalText.h"

#include <cstdio>

#include "terminal/UTF8Sequence.h"

namespace terminal {
namespace {

std::string hexByte(unsigned char byte) {
  char escaped[5];
  std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
  return escaped;
}

void appendControl(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\n':
      out += "\\n";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      out += hexByte(byte);
  }
}

// U+0080 to U+009F, written in UTF-8 as C2 80 to C2 9F.
bool isC1Control(std::string_view sequence) {
  return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xC2 &&
         static_cast<unsigned char>(sequence[1]) <= 0x9F;
}

std::string escaped(std::string_view text, bool keepLineFeeds) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = validSequenceLength(text, at);
    if (length == 1) {
      if (lead >= 0x20 && lead != 0x7F)
        out += char(lead);
      else if (lead == '\n' && keepLineFeeds)
        out += '\n';
      else
        appendControl(out, lead);
      ++at;
      continue;
    }
    if (length == 0) {
      out += hexByte(lead);
      ++at;
      continue;
    }
    const std::string_view sequence = text.substr(at, length);
    if (isC1Control(sequence)) {
      char code[7];
      std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(sequence[1]));
      out += code;
    } else {
      out += sequence;
    }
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

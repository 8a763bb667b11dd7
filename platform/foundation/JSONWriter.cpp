/*
 * Builds JSON text token by token in one string, with a stack of frames for the containers still
 * open. Each value first goes through beforeValue, which checks that a value may stand here and
 * writes the comma between array items. In an object, key writes the comma and beforeValue only
 * uses up the pending key. Texts and doubles are checked before any state changes, so a refused
 * one leaves the writer as it was.
 */
#include "platform/foundation/JSONWriter.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "terminal/ControlCharacter.h"

namespace foundation {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
// The magnitude from which number(double) forces the exponent form: 1e15 gives 1e+15, while
// 999999999999999.0 still gives 999999999999999.
constexpr double kLargestPlainNumber = 1e15;

// The escape of `c` when JSON requires one, else 0.
char shortEscape(unsigned char c) {
  switch (c) {
    case '"':
      return '"';
    case '\\':
      return '\\';
    case '\b':
      return 'b';
    case '\f':
      return 'f';
    case '\n':
      return 'n';
    case '\r':
      return 'r';
    case '\t':
      return 't';
    default:
      return 0;
  }
}

// The characters that could drive a terminal the JSON is shown on, or reorder what it shows,
// go as \u escapes: a reader gets the same text, a terminal only its escape.
std::optional<terminal::ControlCharacter> terminalControlAt(std::string_view text, std::size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  // Printable ASCII needs no lookup; 0x7F, bytes below 0x20 and bytes of multi-byte characters do.
  if (c >= 0x20 && c < 0x7F) return std::nullopt;
  return terminal::controlCharacterAt(text, at);
}

// "u" and four hex digits, for a character of the Basic Multilingual Plane.
void appendCodeUnit(std::string& text, char32_t codePoint) {
  // Takes four bits at a time from the top: U+202E gives u202e. The backslash is the caller's to
  // write.
  text += 'u';
  for (int shift = 12; shift >= 0; shift -= 4) text += kHexDigits[(codePoint >> shift) & 0xF];
}

}  // namespace

void JSONWriter::beforeValue() {
  if (frames_.empty()) {
    if (wroteTopLevel_) throw std::logic_error("JSONWriter: a second top-level value");
    wroteTopLevel_ = true;
    return;
  }
  Frame& frame = frames_.back();
  if (frame.isObject) {
    if (!frame.keyPending) throw std::logic_error("JSONWriter: an object member without a key");
    frame.keyPending = false;
    return;
  }
  // The first item finds hasMembers false and gets no comma, each later one does: [1,2].
  if (frame.hasMembers) text_ += ',';
  frame.hasMembers = true;
}

void JSONWriter::beginContainer(bool isObject, char opening) {
  // The container is itself a value of the enclosing frame, so that frame must be updated before
  // the new one is pushed on top of it.
  beforeValue();
  text_ += opening;
  frames_.push_back(Frame{isObject, false, false});
}

void JSONWriter::endContainer(bool isObject, char closing) {
  // A pending key also blocks closing, or the text would end in a member without a value, as in
  // {"a":}.
  if (frames_.empty() || frames_.back().isObject != isObject || frames_.back().keyPending)
    throw std::logic_error("JSONWriter: a container closed out of order");
  frames_.pop_back();
  text_ += closing;
}

void JSONWriter::beginObject() {
  beginContainer(true, '{');
}
void JSONWriter::endObject() {
  endContainer(true, '}');
}
void JSONWriter::beginArray() {
  beginContainer(false, '[');
}
void JSONWriter::endArray() {
  endContainer(false, ']');
}

void JSONWriter::key(std::string_view name) {
  if (frames_.empty() || !frames_.back().isObject || frames_.back().keyPending)
    throw std::logic_error("JSONWriter: a key outside an object or after another key");
  if (!simdjson::validate_utf8(name.data(), name.size()))
    throw std::invalid_argument("JSONWriter: a key that is not valid UTF-8");
  Frame& frame = frames_.back();
  if (frame.hasMembers) text_ += ',';
  frame.hasMembers = true;
  appendQuoted(name);
  text_ += ':';
  frame.keyPending = true;
}

void JSONWriter::string(std::string_view text) {
  // Must precede beforeValue, which may write a comma or use up the pending key; after a refusal
  // the same key still awaits its value.
  if (!simdjson::validate_utf8(text.data(), text.size()))
    throw std::invalid_argument("JSONWriter: a text that is not valid UTF-8");
  beforeValue();
  appendQuoted(text);
}

void JSONWriter::number(double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("JSONWriter: a number that is not finite");
  beforeValue();
  char buffer[32];
  // Large values go in exponent form: their plain form reads as an integer too big for
  // 64-bit readers, ours included.
  auto result =
      std::abs(value) < kLargestPlainNumber
          ? std::to_chars(buffer, buffer + sizeof buffer, value)
          : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  text_.append(buffer, result.ptr);
}

void JSONWriter::number(std::int64_t value) {
  beforeValue();
  // The longest value, -9223372036854775808, takes 20 characters.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text_.append(buffer, result.ptr);
}

void JSONWriter::boolean(bool value) {
  beforeValue();
  text_ += value ? "true" : "false";
}

void JSONWriter::null() {
  beforeValue();
  text_ += "null";
}

void JSONWriter::appendQuoted(std::string_view text) {
  text_.reserve(text_.size() + text.size() + 2);
  text_ += '"';
  // Text that needs no escape is copied in runs: runStart is the first byte not yet copied. For
  // a"b, the quote at index 1 flushes a, writes \" and sets runStart to 2; the append after the
  // loop adds b.
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const char escape = shortEscape(c);
    const auto control = escape ? std::nullopt : terminalControlAt(text, i);
    if (!escape && !control) {
      ++i;
      continue;
    }
    text_.append(text, runStart, i - runStart);
    text_ += '\\';
    if (escape)
      text_ += escape;
    else
      appendCodeUnit(text_, control->codePoint);
    // A short escape replaces one byte, a control character all the bytes of its encoding.
    i += escape ? 1 : control->length;
    runStart = i;
  }
  text_.append(text, runStart, text.size() - runStart);
  text_ += '"';
}

}  // namespace foundation

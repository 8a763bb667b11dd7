#include "platform/foundation/JSONWriter.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace foundation {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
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

bool needsEscape(unsigned char c) {
  return c < 0x20 || c == '"' || c == '\\';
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
  if (frame.hasMembers) text_ += ',';
  frame.hasMembers = true;
}

void JSONWriter::beginContainer(bool isObject, char opening) {
  beforeValue();
  text_ += opening;
  frames_.push_back(Frame{isObject, false, false});
}

void JSONWriter::endContainer(bool isObject, char closing) {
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
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (!needsEscape(c)) continue;
    text_.append(text, runStart, i - runStart);
    text_ += '\\';
    if (char escape = shortEscape(c)) {
      text_ += escape;
    } else {
      text_ += "u00";
      text_ += kHexDigits[c >> 4];
      text_ += kHexDigits[c & 0xF];
    }
    runStart = i + 1;
  }
  text_.append(text, runStart, text.size() - runStart);
  text_ += '"';
}

}  // namespace foundation

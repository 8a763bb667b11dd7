/*
 * Turns the writer's refusals into EncodingErrors that name the coding path, which the writer does
 * not know, and closes the object a record has opened.
 */
#include "platform/foundation/JSONEncoder.h"

#include <cmath>
#include <stdexcept>

namespace foundation {
namespace jsonEncoding {

// The writer refuses text that is not UTF-8 before it writes anything.
void encodeString(JSONWriter& writer, std::string_view text, const CodingPathLink* path) {
  // Only invalid_argument is caught; a plain logic_error, thrown for calls out of order, passes
  // through unchanged.
  try {
    writer.string(text);
  } catch (const std::invalid_argument&) {
    throw EncodingError(CodingPathLink::materialize(path), "the text is not valid UTF-8");
  }
}

void encodeDouble(JSONWriter& writer, double value, const CodingPathLink* path) {
  if (!std::isfinite(value))
    throw EncodingError(CodingPathLink::materialize(path), "JSON has no infinite or NaN number");
  writer.number(value);
}

void encodeKey(JSONWriter& writer, std::string_view key, const CodingPathLink* path) {
  try {
    writer.key(key);
  } catch (const std::invalid_argument&) {
    throw EncodingError(CodingPathLink::materialize(path), "the key is not valid UTF-8");
  }
}

}  // namespace jsonEncoding

void Encoder::finish() {
  // A container opened but left without members passes and gives {}. Without this check, endObject
  // would throw a logic_error that names no path.
  if (!opened_) throw EncodingError(codingPath(), "the value encoded nothing");
  writer_.endObject();
}

}  // namespace foundation

#include "platform/foundation/JSONEncoder.h"

#include <cmath>
#include <stdexcept>

namespace foundation {
namespace json_encoding {

// The writer refuses text that is not UTF-8 before it writes anything.
void encodeString(JSONWriter& writer, std::string_view text, const CodingPathLink* path) {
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

}  // namespace json_encoding

void Encoder::take(Shape shape) {
  if (shape_ == shape && shape != Shape::single) return;
  if (shape_ != Shape::none)
    throw EncodingError(codingPath(), "the value asked for a second, different container");
  shape_ = shape;
  if (shape == Shape::keyed) writer_.beginObject();
  if (shape == Shape::unkeyed) writer_.beginArray();
}

void Encoder::finish() {
  switch (shape_) {
    case Shape::none:
      throw EncodingError(codingPath(), "the value encoded nothing");
    case Shape::keyed:
      writer_.endObject();
      break;
    case Shape::unkeyed:
      writer_.endArray();
      break;
    case Shape::single:
      break;
  }
}

}  // namespace foundation

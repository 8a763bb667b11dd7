#include "platform/foundation/JSONDecoder.h"

#include <cmath>
#include <string>

namespace foundation::json_decoding {
namespace {

using simdjson::dom::element_type;
using Kind = DecodingError::Kind;

static_assert(Data::readAheadPadding >= simdjson::SIMDJSON_PADDING);

std::string_view kindOf(Element element) {
  switch (element.type()) {
    case element_type::ARRAY:
      return "an array";
    case element_type::OBJECT:
      return "an object";
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE:
      return "a number";
    case element_type::STRING:
      return "a string";
    case element_type::BOOL:
      return "a boolean";
    case element_type::NULL_VALUE:
      return "null";
  }
  return "an unknown value";
}

[[noreturn]] void throwError(Kind kind, const CodingPathLink* path, std::string detail) {
  throw DecodingError(kind, CodingPathLink::materialize(path), std::move(detail));
}

// valueNotFound for null, typeMismatch for any other kind that is not `expected`.
[[noreturn]] void throwWrongKind(Element element, std::string_view expected,
                                 const CodingPathLink* path) {
  if (element.is_null()) throwValueNotFound(expected, path);
  throwError(Kind::typeMismatch, path,
             "expected " + std::string(expected) + ", found " + std::string(kindOf(element)));
}

bool startsWithByteOrderMark(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF");
}

}  // namespace

std::string decodeString(Element element, const CodingPathLink* path) {
  std::string_view text;
  if (element.get_string().get(text)) throwWrongKind(element, "a string", path);
  return std::string(text);
}

bool decodeBool(Element element, const CodingPathLink* path) {
  bool value = false;
  if (element.get_bool().get(value)) throwWrongKind(element, "a boolean", path);
  return value;
}

std::int64_t decodeInteger(Element element, const CodingPathLink* path) {
  switch (element.type()) {
    case element_type::INT64:
      return element.get_int64().value_unsafe();
    case element_type::UINT64:
      throwError(Kind::dataCorrupted, path, "the number does not fit a 64-bit signed integer");
    case element_type::DOUBLE: {
      double value = element.get_double().value_unsafe();
      // The range test is written so that it fails for values at or past 2^63 exactly.
      if (value != std::trunc(value) || !(value >= -0x1p63 && value < 0x1p63))
        throwError(Kind::dataCorrupted, path, "the number is not a 64-bit signed integer");
      return std::int64_t(value);
    }
    default:
      throwWrongKind(element, "an integer", path);
  }
}

double decodeDouble(Element element, const CodingPathLink* path) {
  double value = 0;
  if (element.get_double().get(value)) throwWrongKind(element, "a number", path);
  return value;
}

simdjson::dom::object objectOf(Element element, const CodingPathLink* path) {
  simdjson::dom::object object;
  if (element.get_object().get(object)) throwWrongKind(element, "an object", path);
  return object;
}

simdjson::dom::array arrayOf(Element element, const CodingPathLink* path) {
  simdjson::dom::array array;
  if (element.get_array().get(array)) throwWrongKind(element, "an array", path);
  return array;
}

void throwKeyNotFound(std::string_view key, const CodingPathLink* path) {
  throwError(Kind::keyNotFound, path, "no member \"" + std::string(key) + "\"");
}

void throwValueNotFound(std::string_view expected, const CodingPathLink* path) {
  throwError(Kind::valueNotFound, path, "expected " + std::string(expected) + ", found null");
}

Element parseDocument(simdjson::dom::parser& parser, const Data& data, std::size_t maximumDepth) {
  if (startsWithByteOrderMark(data.view()))
    throwError(Kind::dataCorrupted, CodingPathLink::root(),
               "the data is not valid JSON: it begins with a byte-order mark");
  if (auto error = parser.allocate(std::max<std::size_t>(data.size(), 1), maximumDepth))
    throwError(Kind::dataCorrupted, CodingPathLink::root(),
               std::string("the data cannot be read: ") + simdjson::error_message(error));
  Element root;
  if (auto error = parser.parse(data.bytes(), data.size(), false).get(root))
    throwError(Kind::dataCorrupted, CodingPathLink::root(),
               std::string("the data is not valid JSON: ") + simdjson::error_message(error));
  return root;
}

}  // namespace foundation::json_decoding

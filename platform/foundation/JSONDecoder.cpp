#include "platform/foundation/JSONDecoder.h"

#include <simdjson.h>

#include <bit>
#include <cmath>
#include <string>

namespace foundation::jsonDecoding {
namespace {

using simdjson::dom::element_type;
using Kind = DecodingError::Kind;

static_assert(Data::kReadAheadPadding >= simdjson::SIMDJSON_PADDING);
static_assert(sizeof(simdjson::dom::element) == sizeof(Element::Storage) &&
              std::is_trivially_copyable_v<simdjson::dom::element>);

simdjson::dom::element dom(Element element) {
  return std::bit_cast<simdjson::dom::element>(element.storage());
}

Element wrap(simdjson::dom::element element) {
  return Element(std::bit_cast<Element::Storage>(element));
}

std::string_view kindOf(simdjson::dom::element element) {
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
[[noreturn]] void throwWrongKind(simdjson::dom::element element, std::string_view expected,
                                 const CodingPathLink* path) {
  if (element.is_null()) throwValueNotFound(expected, path);
  throwError(Kind::typeMismatch, path,
             "expected " + std::string(expected) + ", found " + std::string(kindOf(element)));
}

bool startsWithByteOrderMark(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF");
}

}  // namespace

std::string decodeString(Element value, const CodingPathLink* path) {
  auto element = dom(value);
  std::string_view text;
  if (element.get_string().get(text)) throwWrongKind(element, "a string", path);
  return std::string(text);
}

bool decodeBool(Element boolean, const CodingPathLink* path) {
  auto element = dom(boolean);
  bool value = false;
  if (element.get_bool().get(value)) throwWrongKind(element, "a boolean", path);
  return value;
}

std::int64_t decodeInteger(Element value, const CodingPathLink* path) {
  auto element = dom(value);
  switch (element.type()) {
    case element_type::INT64:
      return element.get_int64().value_unsafe();
    case element_type::UINT64:
      throwError(Kind::dataCorrupted, path, "the number does not fit a 64-bit signed integer");
    case element_type::DOUBLE: {
      double number = element.get_double().value_unsafe();
      // The range test is written so that it fails for values at or past 2^63 exactly.
      if (number != std::trunc(number) || !(number >= -0x1p63 && number < 0x1p63))
        throwError(Kind::dataCorrupted, path, "the number is not a 64-bit signed integer");
      return std::int64_t(number);
    }
    default:
      throwWrongKind(element, "an integer", path);
  }
}

double decodeDouble(Element number, const CodingPathLink* path) {
  auto element = dom(number);
  double value = 0;
  if (element.get_double().get(value)) throwWrongKind(element, "a number", path);
  return value;
}

Element objectOf(Element value, const CodingPathLink* path) {
  auto element = dom(value);
  if (!element.is_object()) throwWrongKind(element, "an object", path);
  return value;
}

Element memberOf(Element object, std::string_view key, const CodingPathLink* path) {
  simdjson::dom::object members = dom(object).get_object().value_unsafe();
  auto member = members[key];
  if (member.error()) throwError(Kind::keyNotFound, path, "no member \"" + std::string(key) + "\"");
  return wrap(member.value_unsafe());
}

std::size_t arraySizeOf(Element value, const CodingPathLink* path) {
  auto element = dom(value);
  simdjson::dom::array array;
  if (element.get_array().get(array)) throwWrongKind(element, "an array", path);
  return array.size();
}

void forEachItem(Element array, ItemVisitor visit, void* context) {
  std::size_t index = 0;
  simdjson::dom::array items = dom(array).get_array().value_unsafe();
  for (simdjson::dom::element item : items) visit(context, wrap(item), index++);
}

void throwValueNotFound(std::string_view expected, const CodingPathLink* path) {
  throwError(Kind::valueNotFound, path, "expected " + std::string(expected) + ", found null");
}

struct Document::Parser {
  simdjson::dom::parser parser;
};

Document::Document(const Data& data, std::size_t maximumDepth)
    : parser_(std::make_unique<Parser>()) {
  if (startsWithByteOrderMark(data.view()))
    throwError(Kind::dataCorrupted, CodingPathLink::root(),
               "the data is not valid JSON: it begins with a byte-order mark");
  auto& parser = parser_->parser;
  if (auto error = parser.allocate(std::max<std::size_t>(data.size(), 1), maximumDepth))
    throwError(Kind::dataCorrupted, CodingPathLink::root(),
               std::string("the data cannot be read: ") + simdjson::error_message(error));
  simdjson::dom::element root;
  if (auto error = parser.parse(data.bytes(), data.size(), false).get(root))
    throwError(Kind::dataCorrupted, CodingPathLink::root(),
               std::string("the data is not valid JSON: ") + simdjson::error_message(error));
  root_ = wrap(root);
}

Document::~Document() = default;

}  // namespace foundation::jsonDecoding

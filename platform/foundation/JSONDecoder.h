#pragma once

#include <simdjson.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/foundation/CodingKey.h"
#include "platform/foundation/CodingPath.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/DecodingError.h"

namespace foundation {

class Decoder;

// A type that builds itself from a decoder: `static T decode(const Decoder&)`, throwing the
// decoder's DecodingError as it comes.
template <typename T>
concept DecodableRecord = requires(const Decoder& decoder) {
  { T::decode(decoder) } -> std::same_as<T>;
};

namespace json_decoding {

using Element = simdjson::dom::element;

// Each throws DecodingError naming `path` when `element` is not of the kind asked for.
std::string decodeString(Element element, const CodingPathLink* path);
bool decodeBool(Element element, const CodingPathLink* path);
std::int64_t decodeInteger(Element element, const CodingPathLink* path);
double decodeDouble(Element element, const CodingPathLink* path);
simdjson::dom::object objectOf(Element element, const CodingPathLink* path);
simdjson::dom::array arrayOf(Element element, const CodingPathLink* path);
[[noreturn]] void throwKeyNotFound(std::string_view key, const CodingPathLink* path);
[[noreturn]] void throwValueNotFound(std::string_view expected, const CodingPathLink* path);

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
T decodeValue(Element element, const CodingPathLink* path);

}  // namespace json_decoding

// The members of one JSON object, read through a type's coding keys. Members of other names
// are never looked at; of two members with the same name, the first is read.
template <CodingKey K>
class KeyedDecodingContainer {
 public:
  KeyedDecodingContainer(simdjson::dom::object object, const CodingPathLink* path)
      : object_(object), path_(path) {}

  // The member under `key`: keyNotFound when absent, valueNotFound when null, typeMismatch when
  // it is not a T.
  template <typename T>
  T decode(const K& key) const {
    std::string_view name = key.stringValue();
    auto member = object_[name];
    if (member.error()) json_decoding::throwKeyNotFound(name, path_);
    CodingPathLink link(path_, name);
    return json_decoding::decodeValue<T>(member.value_unsafe(), &link);
  }

 private:
  simdjson::dom::object object_;
  const CodingPathLink* path_;
};

// One JSON value and where it stands in the document, as a DecodableRecord reads it.
class Decoder {
 public:
  Decoder(simdjson::dom::element element, const CodingPathLink* path)
      : element_(element), path_(path) {}

  // typeMismatch when the value is not an object (valueNotFound when it is null).
  template <CodingKey K>
  KeyedDecodingContainer<K> container() const {
    return KeyedDecodingContainer<K>(json_decoding::objectOf(element_, path_), path_);
  }

  CodingPath codingPath() const { return CodingPathLink::materialize(path_); }

 private:
  simdjson::dom::element element_;
  const CodingPathLink* path_;
};

namespace json_decoding {

template <typename T>
T decodeValue(Element element, const CodingPathLink* path) {
  if constexpr (std::is_same_v<T, std::string>) {
    return decodeString(element, path);
  } else if constexpr (std::is_same_v<T, bool>) {
    return decodeBool(element, path);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return decodeInteger(element, path);
  } else if constexpr (std::is_same_v<T, double>) {
    return decodeDouble(element, path);
  } else if constexpr (IsVector<T>::value) {
    simdjson::dom::array array = arrayOf(element, path);
    T values;
    values.reserve(array.size());
    std::size_t index = 0;
    for (Element item : array) {
      CodingPathLink link(path, index++);
      values.push_back(decodeValue<typename T::value_type>(item, &link));
    }
    return values;
  } else {
    static_assert(DecodableRecord<T>, "no way to decode this type from JSON");
    return T::decode(Decoder(element, path));
  }
}

// The document of `data`, parsed strictly: RFC 8259, valid UTF-8, nesting at most
// `maximumDepth`. The element lives as long as `parser`. dataCorrupted otherwise.
Element parseDocument(simdjson::dom::parser& parser, const Data& data, std::size_t maximumDepth);

}  // namespace json_decoding

// Decodes values from JSON text.
class JSONDecoder {
 public:
  static constexpr std::size_t maximumDepth = 512;

  template <typename T>
  T decode(const Data& data) const {
    simdjson::dom::parser parser;
    auto root = json_decoding::parseDocument(parser, data, maximumDepth);
    return json_decoding::decodeValue<T>(root, CodingPathLink::root());
  }
};

}  // namespace foundation

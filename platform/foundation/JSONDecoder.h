#pragma once

#include <simdjson.h>

#include <cstdint>
#include <optional>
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
[[noreturn]] void throwAtEnd(std::size_t count, const CodingPathLink* path);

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

  bool contains(const K& key) const { return !object_[key.stringValue()].error(); }

  // The keys of this object's members that are keys of K, in member order.
  std::vector<K> allKeys() const {
    std::vector<K> keys;
    for (auto field : object_)
      if (auto key = K::fromStringValue(field.key)) keys.push_back(*key);
    return keys;
  }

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

  // None when the member is absent or null; otherwise as decode.
  template <typename T>
  std::optional<T> decodeIfPresent(const K& key) const {
    std::string_view name = key.stringValue();
    auto member = object_[name];
    if (member.error() || member.value_unsafe().is_null()) return std::nullopt;
    CodingPathLink link(path_, name);
    return json_decoding::decodeValue<T>(member.value_unsafe(), &link);
  }

  CodingPath codingPath() const { return CodingPathLink::materialize(path_); }

 private:
  simdjson::dom::object object_;
  const CodingPathLink* path_;
};

// The elements of one JSON array, read in order.
class UnkeyedDecodingContainer {
 public:
  UnkeyedDecodingContainer(simdjson::dom::array array, const CodingPathLink* path)
      : array_(array), next_(array_.begin()), count_(array_.size()), path_(path) {}

  std::size_t count() const { return count_; }
  std::size_t currentIndex() const { return index_; }
  bool isAtEnd() const { return index_ == count_; }

  template <typename T>
  T decode() {
    if (isAtEnd()) json_decoding::throwAtEnd(count_, path_);
    CodingPathLink link(path_, index_);
    T value = json_decoding::decodeValue<T>(*next_, &link);
    ++next_;
    ++index_;
    return value;
  }

  CodingPath codingPath() const { return CodingPathLink::materialize(path_); }

 private:
  simdjson::dom::array array_;
  simdjson::dom::array::iterator next_;
  std::size_t count_;
  std::size_t index_ = 0;
  const CodingPathLink* path_;
};

// One JSON value read as a whole.
class SingleValueDecodingContainer {
 public:
  SingleValueDecodingContainer(simdjson::dom::element element, const CodingPathLink* path)
      : element_(element), path_(path) {}

  bool decodeNil() const { return element_.is_null(); }
  template <typename T>
  T decode() const {
    return json_decoding::decodeValue<T>(element_, path_);
  }

 private:
  simdjson::dom::element element_;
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
  UnkeyedDecodingContainer unkeyedContainer() const {
    return UnkeyedDecodingContainer(json_decoding::arrayOf(element_, path_), path_);
  }
  SingleValueDecodingContainer singleValueContainer() const {
    return SingleValueDecodingContainer(element_, path_);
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

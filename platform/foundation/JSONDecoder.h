#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/foundation/CodingKey.h"
#include "platform/foundation/CodingPath.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/DecodingError.h"

namespace foundation {

class Decoder;

// How much of each value decoding reads. `kinds` checks that values decode, as `values` would
// decide it, without making them: numbers and booleans are still read, for their range decides,
// but a text is only checked to be one and decodes as empty. A record whose decoding looks into
// a text it read is not to be checked so.
enum class Reading { values, kinds };

// A type that builds itself from a decoder: `static T decode(const Decoder&)`, throwing the
// decoder's DecodingError as it comes.
template <typename T>
concept DecodableRecord = requires(const Decoder& decoder) {
  { T::decode(decoder) } -> std::same_as<T>;
};

namespace jsonDecoding {

// One value of a parsed text, valid until its parser parses the next. Only its bytes show here:
// the parser's headers stay in the decoder's source, out of every record's.
class Element {
 public:
  using Storage = std::array<std::byte, 2 * sizeof(void*)>;

  Element() = default;
  explicit Element(Storage storage) : storage_(storage) {}
  Storage storage() const { return storage_; }

 private:
  alignas(void*) Storage storage_{};
};

// Each throws DecodingError naming `path` when `element` is not of the kind asked for.
std::string decodeString(Element element, const CodingPathLink* path, Reading reading);
bool decodeBool(Element element, const CodingPathLink* path);
std::int64_t decodeInteger(Element element, const CodingPathLink* path);
double decodeDouble(Element element, const CodingPathLink* path);
// The element itself, once it is known to be an object.
Element objectOf(Element element, const CodingPathLink* path);
// The member `key` of an object; keyNotFound when it has none.
Element memberOf(Element object, std::string_view key, const CodingPathLink* path);
// The number of items of an array; typeMismatch when the element is none.
std::size_t arraySizeOf(Element element, const CodingPathLink* path);
// Item `index` of an array that has more items than that.
Element itemOf(Element array, std::size_t index);
// Calls `visit(context, item, index)` for each item of an array, in order.
using ItemVisitor = void (*)(void* context, Element item, std::size_t index);
void forEachItem(Element array, ItemVisitor visit, void* context);
[[noreturn]] void throwValueNotFound(std::string_view expected, const CodingPathLink* path);

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
T decodeValue(Element element, const CodingPathLink* path, Reading reading = Reading::values);

// A parser of strict JSON: RFC 8259, valid UTF-8, nesting at most `maximumDepth`; dataCorrupted
// otherwise. A number too large for a 64-bit integer or a double is valid JSON: it fails only
// where it is read as an integer, or as a double past a double's range, so a record that
// ignores the member holding it decodes. The parser's buffers serve one text after another.
class Parser {
 public:
  explicit Parser(std::size_t maximumDepth);
  ~Parser();
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // The root of `text`, whose end must be followed by Data::kReadAheadPadding readable bytes.
  // It and every element in it are valid until the next parse.
  Element parse(std::string_view text);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace jsonDecoding

// The members of one JSON object, read through a type's coding keys. Members of other names
// are never looked at; of two members with the same name, the first is read.
template <CodingKey K>
class KeyedDecodingContainer {
 public:
  KeyedDecodingContainer(jsonDecoding::Element object, const CodingPathLink* path, Reading reading)
      : object_(object), path_(path), reading_(reading) {}

  // The member under `key`: keyNotFound when absent, valueNotFound when null, typeMismatch when
  // it is not a T.
  template <typename T>
  T decode(const K& key) const {
    std::string_view name = key.stringValue();
    jsonDecoding::Element member = jsonDecoding::memberOf(object_, name, path_);
    CodingPathLink link(path_, name);
    return jsonDecoding::decodeValue<T>(member, &link, reading_);
  }

 private:
  jsonDecoding::Element object_;
  const CodingPathLink* path_;
  Reading reading_;
};

// One JSON value and where it stands in the document, as a DecodableRecord reads it.
class Decoder {
 public:
  Decoder(jsonDecoding::Element element, const CodingPathLink* path,
          Reading reading = Reading::values)
      : element_(element), path_(path), reading_(reading) {}

  // typeMismatch when the value is not an object (valueNotFound when it is null).
  template <CodingKey K>
  KeyedDecodingContainer<K> container() const {
    return KeyedDecodingContainer<K>(jsonDecoding::objectOf(element_, path_), path_, reading_);
  }

  CodingPath codingPath() const { return CodingPathLink::materialize(path_); }

 private:
  jsonDecoding::Element element_;
  const CodingPathLink* path_;
  Reading reading_;
};

namespace jsonDecoding {

template <typename T>
T decodeValue(Element element, const CodingPathLink* path, Reading reading) {
  if constexpr (std::is_same_v<T, std::string>) {
    return decodeString(element, path, reading);
  } else if constexpr (std::is_same_v<T, bool>) {
    return decodeBool(element, path);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return decodeInteger(element, path);
  } else if constexpr (std::is_same_v<T, double>) {
    return decodeDouble(element, path);
  } else if constexpr (IsVector<T>::value) {
    struct Items {
      T values;
      const CodingPathLink* path;
      Reading reading;
    } items{{}, path, reading};
    items.values.reserve(arraySizeOf(element, path));
    forEachItem(
        element,
        [](void* context, Element item, std::size_t index) {
          auto& items = *static_cast<Items*>(context);
          CodingPathLink link(items.path, index);
          items.values.push_back(decodeValue<typename T::value_type>(item, &link, items.reading));
        },
        &items);
    return std::move(items.values);
  } else {
    static_assert(DecodableRecord<T>, "no way to decode this type from JSON");
    return T::decode(Decoder(element, path, reading));
  }
}

}  // namespace jsonDecoding

// Decodes values from JSON text.
class JSONDecoder {
 public:
  static constexpr std::size_t kMaximumDepth = 512;

  template <typename T>
  T decode(const Data& data) const {
    jsonDecoding::Parser parser(kMaximumDepth);
    return jsonDecoding::decodeValue<T>(parser.parse(data.view()), CodingPathLink::root());
  }
};

}  // namespace foundation

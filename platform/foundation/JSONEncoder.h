#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/foundation/CodingKey.h"
#include "platform/foundation/CodingPath.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/EncodingError.h"
#include "platform/foundation/JSONWriter.h"

namespace foundation {

class Encoder;

// A type that writes itself into an encoder: `void encode(Encoder&) const`, throwing the
// encoder's EncodingError as it comes.
template <typename T>
concept EncodableRecord = requires(const T& value, Encoder& encoder) {
  value.encode(encoder);
};

namespace jsonEncoding {

// Each throws EncodingError naming `path` for a value JSON cannot carry.
void encodeString(JSONWriter& writer, std::string_view text, const CodingPathLink* path);
void encodeDouble(JSONWriter& writer, double value, const CodingPathLink* path);
void encodeKey(JSONWriter& writer, std::string_view key, const CodingPathLink* path);

template <typename T>
void encodeValue(JSONWriter& writer, const T& value, const CodingPathLink* path);

}  // namespace jsonEncoding

// Writes the members of one JSON object under a type's coding keys, in the order given.
template <CodingKey K>
class KeyedEncodingContainer {
 public:
  KeyedEncodingContainer(JSONWriter& writer, const CodingPathLink* path)
      : writer_(&writer), path_(path) {}

  template <typename T>
  void encode(const T& value, const K& key) {
    std::string_view name = key.stringValue();
    CodingPathLink link(path_, name);
    jsonEncoding::encodeKey(*writer_, name, &link);
    jsonEncoding::encodeValue(*writer_, value, &link);
  }

 private:
  JSONWriter* writer_;
  const CodingPathLink* path_;
};

// Where one value is written, as an EncodableRecord sees it. The encoder closes the value's
// object once the value's encode has returned.
class Encoder {
 public:
  Encoder(JSONWriter& writer, const CodingPathLink* path) : writer_(writer), path_(path) {}
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // The value's object; asking again gives the same object.
  template <CodingKey K>
  KeyedEncodingContainer<K> container() {
    if (!opened_) writer_.beginObject();
    opened_ = true;
    return KeyedEncodingContainer<K>(writer_, path_);
  }

  CodingPath codingPath() const { return CodingPathLink::materialize(path_); }

  // Closes the value's object; EncodingError when the value wrote nothing.
  void finish();

 private:
  JSONWriter& writer_;
  const CodingPathLink* path_;
  bool opened_ = false;
};

namespace jsonEncoding {

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
void encodeValue(JSONWriter& writer, const T& value, const CodingPathLink* path) {
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    encodeString(writer, value, path);
  } else if constexpr (std::is_same_v<T, bool>) {
    writer.boolean(value);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    writer.number(value);
  } else if constexpr (std::is_same_v<T, double>) {
    encodeDouble(writer, value, path);
  } else if constexpr (IsVector<T>::value) {
    writer.beginArray();
    std::size_t index = 0;
    for (const auto& element : value) {
      CodingPathLink link(path, index++);
      encodeValue(writer, element, &link);
    }
    writer.endArray();
  } else {
    static_assert(EncodableRecord<T>, "no way to encode this type as JSON");
    Encoder encoder(writer, path);
    value.encode(encoder);
    encoder.finish();
  }
}

}  // namespace jsonEncoding

// Encodes values as compact JSON text (UTF-8, RFC 8259 escaping).
class JSONEncoder {
 public:
  template <typename T>
  Data encode(const T& value) const {
    JSONWriter writer;
    jsonEncoding::encodeValue(writer, value, CodingPathLink::root());
    return Data(writer.text());
  }
};

}  // namespace foundation

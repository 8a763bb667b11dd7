/*
 * Parses a JSON text into a simdjson tree and replays it depth first as calls on the caller's
 * writer. Containers recurse between their begin and end calls, and scalars are written by their
 * type tag.
 */
#include "host/extension/JSONCopy.h"

#include <simdjson.h>

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace host {
namespace {

// The value as the type its tag says it has.
template <typename T>
T as(simdjson::dom::element value) {
  T result{};
  // simdjson's get returns an error code, zero on success; callers pick T from the value's tag, so
  // a mismatch is a programming error.
  if (value.get(result)) throw std::logic_error("a JSON value is not of its own type");
  return result;
}

void copyValue(simdjson::dom::element value, foundation::JSONWriter& json) {
  using simdjson::dom::element_type;
  switch (value.type()) {
    case element_type::OBJECT:
      json.beginObject();
      for (simdjson::dom::key_value_pair member : as<simdjson::dom::object>(value)) {
        json.key(member.key);
        copyValue(member.value, json);
      }
      json.endObject();
      return;
    case element_type::ARRAY:
      json.beginArray();
      for (simdjson::dom::element item : as<simdjson::dom::array>(value)) copyValue(item, json);
      json.endArray();
      return;
    case element_type::STRING:
      return json.string(as<std::string_view>(value));
    case element_type::INT64:
      return json.number(as<std::int64_t>(value));
    case element_type::UINT64:
      // simdjson gives this tag only to integers above the signed range, from 9223372036854775808
      // up.
      return json.number(double(as<std::uint64_t>(value)));
    case element_type::DOUBLE:
      return json.number(as<double>(value));
    case element_type::BOOL:
      return json.boolean(as<bool>(value));
    case element_type::NULL_VALUE:
      return json.null();
  }
}

}  // namespace

void copyJSON(std::string_view text, foundation::JSONWriter& json) {
  // The parser owns the tree that the elements point into, so it must live until the copy is done.
  simdjson::dom::parser parser;
  copyValue(parser.parse(text.data(), text.size()).value(), json);
}

}  // namespace host

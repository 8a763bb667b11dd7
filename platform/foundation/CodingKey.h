#pragma once

#include <concepts>
#include <optional>
#include <string_view>

namespace foundation {

// A type's name for one member of its encoded form. Keys are plain values made from their
// member name (or integer, for types keyed by position) and give that name back.
template <typename K>
concept CodingKey = std::equality_comparable<K> &&
    requires(const K& key, std::string_view text, int number) {
  { key.stringValue() } -> std::convertible_to<std::string_view>;
  { key.intValue() } -> std::same_as<std::optional<int>>;
  { K::fromStringValue(text) } -> std::same_as<std::optional<K>>;
  { K::fromIntValue(number) } -> std::same_as<std::optional<K>>;
};

}  // namespace foundation

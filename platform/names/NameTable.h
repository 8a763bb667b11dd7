#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace names {

// One name of an enumeration as the archive and the text form write it.
template <typename E>
struct NameEntry {
  E value;
  std::string_view name;
};

// An enumeration whose names are listed once, in a table that `nameTable(E)` (found by
// argument-dependent lookup beside the enumeration) hands out.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
  { nameTable(value) } -> std::convertible_to<std::span<const NameEntry<E>>>;
};

template <NamedEnum E>
constexpr std::string_view name(E value) {
  for (const NameEntry<E>& entry : nameTable(value))
    if (entry.value == value) return entry.name;
  return {};
}

// The value named `text`; none for a name the table does not hold.
template <NamedEnum E>
constexpr std::optional<E> parse(std::string_view text) {
  for (const NameEntry<E>& entry : nameTable(E{}))
    if (entry.name == text) return entry.value;
  return std::nullopt;
}

// Whether the table lists every value of an enumeration numbered from 0, in order, so that a
// missing name fails the build.
template <typename E, std::size_t N>
constexpr bool coversInOrder(const NameEntry<E> (&table)[N], E last) {
  if (std::size_t(last) + 1 != N) return false;
  for (std::size_t i = 0; i < N; ++i)
    if (std::size_t(table[i].value) != i) return false;
  return true;
}

}  // namespace names

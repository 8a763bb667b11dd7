/*
 * Names what a widget can be asked for and ties each request to its text.
 */
#pragma once

#include <span>
#include <string_view>

#include "platform/names/NameTable.h"

namespace host {

// What the host asks a widget for.
enum class EntryRequest { placeholder, snapshot, timeline };

inline constexpr names::NameEntry<EntryRequest> kEntryRequestNames[] = {
    {EntryRequest::placeholder, "placeholder"},
    {EntryRequest::snapshot, "snapshot"},
    {EntryRequest::timeline, "timeline"},
};
// The check is given the last enumerator, so one added after it must take its place here.
static_assert(names::coversInOrder(kEntryRequestNames, EntryRequest::timeline));
// The unnamed parameter only selects this overload by its type.
constexpr std::span<const names::NameEntry<EntryRequest>> nameTable(EntryRequest) {
  return kEntryRequestNames;
}
constexpr std::string_view name(EntryRequest request) {
  return names::name(request);
}

}  // namespace host

#pragma once

#include <span>

#include "platform/names/NameTable.h"

namespace host::check {

// How bad a rule's finding is: a warning where the phone copes in its own way (it cuts a long
// text, it waits before a reload), an error where the user sees something broken.
enum class Severity { warning, error };

inline constexpr names::NameEntry<Severity> kSeverityNames[] = {
    {Severity::warning, "warning"},
    {Severity::error, "error"},
};
static_assert(names::coversInOrder(kSeverityNames, Severity::error));
constexpr std::span<const names::NameEntry<Severity>> nameTable(Severity) {
  return kSeverityNames;
}

}  // namespace host::check

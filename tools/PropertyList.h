#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/UserDefaults.h"

namespace tools {

// Every entry as the XML property list of one dictionary, as `export` writes it. A text that a
// property list cannot carry (not UTF-8, or holding a NUL byte) throws cli::Failure naming
// its key.
std::string xmlPropertyList(const std::vector<foundation::UserDefaults::Entry>& entries);

// The entries of an XML or binary property list whose top level is a dictionary, in key order.
// Anything else, or a value the suite has no kind for (a date, a nested container, an array of
// numbers), throws cli::Failure naming the key.
std::vector<foundation::UserDefaults::Entry> entriesOfPropertyList(std::string_view bytes);

}  // namespace tools

#pragma once

#include <string_view>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "tools/PropertyListValue.h"

namespace tools {

// Whether `bytes` begin as a binary property list does.
bool isBinaryPropertyList(std::string_view bytes);

// The entries of a binary property list whose top level is a dictionary, read as the suite keeps
// them (see PropertyList.h); throws cli::Failure for anything else. Only the objects the
// entries reach are read, each as often as it is named, within `budget`.
std::vector<foundation::UserDefaults::Entry> entriesOfBinaryPropertyList(std::string_view bytes,
                                                                         ExpansionBudget& budget);

}  // namespace tools

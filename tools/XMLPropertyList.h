#pragma once

#include <string_view>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "tools/PropertyListValue.h"

namespace tools {

// The entries of an XML property list whose top level is a dictionary, read as the suite keeps
// them (see PropertyList.h); throws cli::Failure for anything else.
std::vector<foundation::UserDefaults::Entry> entriesOfXMLPropertyList(std::string_view bytes,
                                                                      ExpansionBudget& budget);

}  // namespace tools

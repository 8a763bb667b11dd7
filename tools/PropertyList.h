#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/UserDefaults.h"

namespace tools {

// Every entry as the XML property list of one dictionary, as `export` writes it, and the keys
// of the texts that a property list cannot carry as texts (see isCarriedAsText): they are
// written as data. A key, or a text of an array or dictionary, that it cannot carry throws
// cli::Failure.
struct ExportedPropertyList {
  std::string xml;
  std::vector<std::string> textsAsData;
};
ExportedPropertyList xmlPropertyList(const std::vector<foundation::UserDefaults::Entry>& entries);

// The entries of an XML or binary property list whose top level is a dictionary, in key order,
// with the values the suite keeps: integers of 64 signed bits, finite reals, booleans, texts
// that an export carries back as texts, data, and arrays and dictionaries of texts. Anything else
// (a date, a nested container, an integer out of range, nan, data that is not base64), or a file
// that expands to more than the suite's limit, throws cli::Failure naming the key.
std::vector<foundation::UserDefaults::Entry> entriesOfPropertyList(std::string_view bytes);

}  // namespace tools

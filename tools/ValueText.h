#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/UserDefaults.h"

namespace tools {

// The type `read-type` names: integer, float, boolean, string, data, array or dictionary.
std::string_view typeName(const foundation::UserDefaults::Value& value);

// A value as `read` prints it, on one line for all but texts that hold line feeds: data as its
// bytes when they are UTF-8 text, else hex; a boolean as true or false; an array or dictionary
// in its JSON form.
std::string printable(const foundation::UserDefaults::Value& value);

// A value, or every entry as one object, as `read --json` prints it: JSON's own kinds, data as a
// string of hex digits (what -data takes back). A text that is not UTF-8 throws cli::Failure.
std::string jsonText(const foundation::UserDefaults::Value& value);
std::string jsonText(const std::vector<foundation::UserDefaults::Entry>& entries);

}  // namespace tools

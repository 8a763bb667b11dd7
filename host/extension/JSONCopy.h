#pragma once

#include <string_view>

#include "platform/foundation/JSONWriter.h"

namespace host {

// Writes the JSON document `text` as it is, so that a document received as text can be nested
// in the host's own output as a value. `text` is one the client checked: a document that does
// not parse is a logic error.
void copyJSON(std::string_view text, foundation::JSONWriter& json);

}  // namespace host

#pragma once

#include <simdjson.h>

#include "platform/foundation/JSONWriter.h"

namespace host {

// Writes a parsed JSON value as it is, so that a document received as text can be nested in
// the host's own output as a value.
void copyJSON(simdjson::dom::element value, foundation::JSONWriter& json);

}  // namespace host

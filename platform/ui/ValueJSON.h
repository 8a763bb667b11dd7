#pragma once

#include <string>

#include "platform/foundation/JSONWriter.h"
#include "platform/ui/Value.h"

namespace ui {

// Writes `value` as JSON: records as objects in their order, numbers in their shortest form.
// A text that is not UTF-8 or a number that is not finite throws ArchiveError.
void write(foundation::JSONWriter& writer, const Value& value);

// `value` as compact JSON text.
std::string jsonText(const Value& value);

}  // namespace ui

#pragma once

#include <string>

#include "platform/ui/NodeSchema.h"
#include "platform/ui/Value.h"

namespace ui::schema {

// `value` in its one written form for `kind` (edge insets and fonts in the order of Node.h,
// edge lists as the edge set writes them). `key` is the node's environment key, for the kind
// that depends on it. Throws ArchiveError, naming `where`, when the value is not of the kind.
Value canonicalArgument(Kind kind, const Value& value, const Value& key, const std::string& where);

}  // namespace ui::schema

/*
 * Defines a plain Rule with no observe function, listed last by allRules.
 */
#include "host/check/Undrawable.h"

namespace host::check {

const Rule kUndrawable{"cannot-draw", Severity::error, "View that cannot be drawn",
                       "The host could not draw the entry's view, so neither can the phone."};

}  // namespace host::check

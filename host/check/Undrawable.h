#pragma once

#include "host/check/Rule.h"

namespace host::check {

// A view the host cannot draw at all (a tree that breaks the toolkit's rules): the check names
// why in place of a picture.
extern const Rule kUndrawable;

}  // namespace host::check

#pragma once

#include "host/check/Rule.h"

namespace host::check {

// Text that stands out from the pixels behind it by less than WCAG 2.x asks: hard to read, or
// not there at all for some.
extern const PictureRule kTextContrast;

}  // namespace host::check

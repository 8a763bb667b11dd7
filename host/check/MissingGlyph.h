#pragma once

#include "host/check/Rule.h"

namespace host::check {

// A character no font has a glyph for: the phone draws a box in its place.
extern const PictureRule kMissingGlyph;

}  // namespace host::check

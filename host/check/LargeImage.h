#pragma once

#include "host/check/Rule.h"

namespace host::check {

// An image larger than the phone draws in a widget: it shows nothing in its place.
extern const PictureRule kLargeImage;

}  // namespace host::check

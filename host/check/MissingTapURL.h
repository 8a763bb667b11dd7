#pragma once

#include "host/check/Rule.h"

namespace host::check {

// A widget with no tap URL: a tap only opens the app where it starts.
extern const PictureRule kMissingTapURL;

}  // namespace host::check

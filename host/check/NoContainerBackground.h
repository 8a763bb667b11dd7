#pragma once

#include "host/check/Rule.h"

namespace host::check {

// A view without a container background, which the phone from OS 17 on will not show.
extern const PictureRule kNoContainerBackground;

}  // namespace host::check

#pragma once

#include "host/check/Rule.h"

namespace host::check {

// A text the phone cuts short with an ellipsis: the user reads only its start.
extern const PictureRule kTruncatedText;

}  // namespace host::check

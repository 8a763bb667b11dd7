#pragma once

#include <vector>

#include "host/check/CheckTexts.h"

namespace host::check {

// The texts known to break widgets: the longest text the main app accepts (longer than any
// widget shows), emoji sequences, Arabic, Hebrew, Thai, Chinese, Japanese and Korean, a long
// unbroken word, and directions mixed in one sentence.
std::vector<CheckText> builtInTexts();

}  // namespace host::check

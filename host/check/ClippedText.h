#pragma once

#include "host/check/Rule.h"

namespace host::check {

// A line of text that reaches past the widget's edge or into its rounded corner: the phone cuts
// the part outside, and the user sees letters sliced off.
extern const PictureRule kClippedText;

}  // namespace host::check

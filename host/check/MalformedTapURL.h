#pragma once

#include "host/check/Rule.h"

namespace host::check {

// A tap URL the phone cannot open: no URL at all, or one without a scheme.
extern const PictureRule kMalformedTapURL;

}  // namespace host::check

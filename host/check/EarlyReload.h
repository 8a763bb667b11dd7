#pragma once

#include "host/check/Rule.h"

namespace host::check {

// A timeline that asks to be reloaded sooner than the phone reloads any widget: the phone waits
// anyway, so the widget shows its entries longer than it meant.
extern const AnswerRule kEarlyReload;

}  // namespace host::check

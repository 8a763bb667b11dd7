#pragma once

#include "host/check/Rule.h"

namespace host::check {

// A request that took the extension's resident memory past the phone's limit, where the phone
// ends the extension and the widget shows no new entries.
extern const AnswerRule kMemoryLimit;

}  // namespace host::check

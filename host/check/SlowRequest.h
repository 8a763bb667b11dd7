#pragma once

#include <chrono>

#include "host/check/Rule.h"

namespace host::check {

// How long the check lets an extension take over one request, its start left out: the phone
// shows the placeholder meanwhile, and an extension this slow on a desktop is slower on a phone.
inline constexpr std::chrono::milliseconds kRequestBudget{500};

// A request the extension took longer to answer than the budget.
extern const AnswerRule kSlowRequest;

}  // namespace host::check

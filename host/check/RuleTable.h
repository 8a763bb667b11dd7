#pragma once

#include <span>
#include <string_view>

#include "host/check/Rule.h"

namespace host::check {

// Every rule of the check, each once: the picture rules, the answer rules, and then the rule for
// a view that cannot be drawn.
std::span<const PictureRule* const> pictureRules();
std::span<const AnswerRule* const> answerRules();
// All of them, in the order reports list them.
std::span<const Rule* const> allRules();
// The rule of `id`; none for an id no rule has.
const Rule* ruleNamed(std::string_view id);

}  // namespace host::check

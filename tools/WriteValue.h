#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/UserDefaults.h"

namespace tools {

// The value `write` stores, from its type flag and the tokens after it ("-int 5",
// "-array a b"). A missing or unknown flag, or tokens the flag does not take, throw
// cli::Failure with the usage status, naming the valid flags where that helps; a -data-file
// that cannot be read, or holds more than `lengthLimit` bytes, throws with the failure status.
foundation::UserDefaults::Value valueFromArguments(const std::vector<std::string>& tokens,
                                                   std::size_t lengthLimit);

// "-int N | -float X | ...": every type flag and what it takes.
std::string valueUsage();

// Whether `text` is well-formed UTF-8, as every text the suite takes must be.
bool isUTF8(std::string_view text);

// Whether `token` is written as a type flag is: one dash and a word ("-int", or a misspelt one).
bool looksLikeTypeFlag(const std::string& token);

}  // namespace tools

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// `word` as a POSIX shell reads it back as one word: as it is when it holds only characters no
// shell treats specially, else between single quotes.
std::string shellQuoted(std::string_view word);
// The words, each quoted, with a space between.
std::string shellCommand(const std::vector<std::string>& words);

}  // namespace host

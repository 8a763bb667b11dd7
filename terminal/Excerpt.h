#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace terminal {

// How much of a value a message echoes: enough to recognise it, never a screenful.
inline constexpr std::size_t kExcerptLength = 64;
// How much of a path a message echoes: the paths people type whole, a runaway one cut.
inline constexpr std::size_t kPathExcerptLength = 300;

// `text` as a message may echo a value it was given: terminal-safe, and when longer than
// `length` bytes cut at the start of a character, with "..." and the whole size after it.
std::string excerpt(std::string_view text, std::size_t length = kExcerptLength);

// The same between double quotes: "abc", or "abc..." (100000 bytes) for a text that was cut.
std::string quoted(std::string_view text, std::size_t length = kExcerptLength);

}  // namespace terminal

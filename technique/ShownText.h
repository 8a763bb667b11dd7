#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovel {

// No widget shows more than a few thousand characters of a technique, even at the smallest
// text size; past this many bytes the rest could only ever be cut off by the ellipsis. Keeping
// it out of the view keeps every stored text, however long the suite lets it be, within the
// view archive's bound, and the extension's memory at the size of what it shows.
inline constexpr std::size_t kLongestShownText = 64 * 1024;

// The start of `text` the widget shows: all of it up to kLongestShownText bytes, else that
// many at most, ending on a whole UTF-8 character.
std::string shownText(std::string_view text);

}  // namespace tovel

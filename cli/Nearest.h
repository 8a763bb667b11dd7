#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The name among `names` that `text` most likely misspells: the one it differs from in case
// only, the only one it begins, or the closest by edit distance (two neighbours swapped count as
// one edit) when that distance is small for the name's length. None when nothing is that close.
std::optional<std::string> nearestName(std::string_view text,
                                       const std::vector<std::string>& names);

}  // namespace cli

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace terminal {

// The items one after the other, `separator` between each two.
std::string joined(const std::vector<std::string>& items, std::string_view separator);

}  // namespace terminal

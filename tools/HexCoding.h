#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tools {

// Lower-case hex, two digits a byte.
std::string hexString(std::string_view bytes);
// The bytes of an even run of hex digits (either case); none for anything else.
std::optional<std::string> bytesFromHex(std::string_view hex);

}  // namespace tools

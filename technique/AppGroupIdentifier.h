#pragma once

#include <string_view>

namespace tovel {

// The application group the main app and the extension share, fixed when the extension is built
// (the APP_GROUP_IDENTIFIER cache variable).
inline constexpr std::string_view AppGroupIdentifier = TOVEL_APP_GROUP_IDENTIFIER;

}  // namespace tovel

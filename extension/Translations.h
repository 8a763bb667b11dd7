#pragma once

#include <span>

#include "platform/foundation/Localization.h"

namespace tovel {

// The widgets' display names and descriptions in the languages the extension ships, keyed by
// their English texts.
std::span<const foundation::Translation> translations();

}  // namespace tovel

#pragma once

#include <string>

#include "platform/ui/Toolkit.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace tovel {

// The body both SOS views share: the artwork for `family` (the small name in the small family,
// the other name in every other), full bleed on the white widget background, opening the
// app's SOS screen when tapped.
ui::SomeView sosArtworkBody(widgetkit::WidgetFamily family, const std::string& smallName,
                            const std::string& otherName);

}  // namespace tovel

#pragma once

#include <vector>

#include "platform/widgetkit/Preview.h"

namespace tovel {

// The previews of the extension's preview build, in the order the host lists them: both SOS
// views, which no widget registers, and each widget with entries given by hand so that every
// background, every calming tool and the extremes of a technique's text can be seen without a
// provider's random pick.
std::vector<widgetkit::Preview> tovelWidgetsPreviews();

}  // namespace tovel

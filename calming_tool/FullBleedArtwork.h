#pragma once

#include <string>

#include "platform/ui/Toolkit.h"

namespace tovel {

// The artwork `name` covering all the space it is offered, chosen by the running OS (asked on
// every call): from 18.0 the accented form, which the host draws desaturated when it shows the
// widget accented, centred on a clear color that takes the offered space and cut off at its
// edges; before 18.0 the plain picture alone. The SOS views show their artwork the same way.
ui::SomeView fullBleedArtwork(const std::string& name);

}  // namespace tovel

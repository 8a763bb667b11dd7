#pragma once

#include "platform/ui/Node.h"

namespace host::render::engine {

// What the phone draws in place of a widget whose view declares no container background (see
// host/ContainerBackgroundRule.h): its request to adopt the API, dark on the system's light
// widget background, edge to edge.
ui::Node containerBackgroundNotice();

}  // namespace host::render::engine

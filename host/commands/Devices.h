#pragma once

#include <string>

#include "host/commands/Invocation.h"

namespace host {

// The device profiles `--device` selects, each with its screen, scale and widget sizes in
// points: as lines for people or as JSON, each ending in a line feed.
std::string devicesText();
std::string devicesJSON();
// `widgethost devices`.
void listDevices(const Invocation& invocation);

}  // namespace host

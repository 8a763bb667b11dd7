#pragma once

#include <span>

#include "host/commands/HostCommand.h"

namespace host {

// widgethost's commands, a row each, in the order its help lists them.
std::span<const HostCommand> hostCommands();

}  // namespace host

#pragma once

#include <string>

#include "cli/Choices.h"
#include "host/commands/Commands.h"

namespace host {

// The device profiles `--device` selects, each with its screen, scale and widget sizes in
// points: as lines for people or as JSON, each ending in a line feed.
std::string devicesText();
std::string devicesJSON();
void listDevices(OutputForm form);

// The names `--device` accepts.
cli::Choices deviceChoices();

}  // namespace host

/*
 * Compares the running OS version with the one an operation needs, and ends the process with a
 * diagnostic line when it is too old.
 */
#include "platform/ui/Availability.h"

#include <cstdlib>
#include <string>

#include "platform/foundation/StandardOutput.h"

namespace ui {

std::string unavailableLine(const Availability& availability,
                            foundation::OperatingSystemVersion running) {
  return std::string(availability.operation) + " is available from OS " +
         availability.introduced.text() + " on; the extension runs on OS " + running.text();
}

void requireAvailable(const Availability& availability) {
  const auto running = foundation::processInfo::operatingSystemVersion();
  if (running >= availability.introduced) return;
  foundation::standardOutput::printLine(unavailableLine(availability, running));
  // Runs no destructors or atexit handlers, so the line has to be printed before this.
  std::_Exit(kUnavailableOperationStatus);
}

}  // namespace ui

#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/ProcessInfo.h"

namespace ui {

// An operation of the toolkit or the widget host that exists only from `introduced` on.
struct Availability {
  std::string_view operation;
  foundation::OperatingSystemVersion introduced;
};

// The exit status of an extension that called an operation its OS does not have.
inline constexpr int kUnavailableOperationStatus = 70;

// The text of the line requireAvailable prints for `availability` on the OS `running`.
std::string unavailableLine(const Availability& availability,
                            foundation::OperatingSystemVersion running);

// Returns when the running OS has the operation. On an earlier OS the call ends the process, as a
// call to a symbol the OS lacks ends it on the phone: one line naming the operation, the version
// it needs and the version it runs on goes to standard output, where the host reads the
// extension's diagnostics, and the process exits with kUnavailableOperationStatus.
void requireAvailable(const Availability& availability);

}  // namespace ui

#pragma once

#include <functional>
#include <vector>

#include "host/commands/Commands.h"

namespace host {

// Asks the extension once per OS version: each OS gets a process of its own, seeing that
// version, which serves all of `ask`'s requests, and the processes run side by side, each on a
// thread of its own. Returns once all are done; rethrows the first failure.
void askEachOS(const GlobalOptions& options,
               const std::vector<foundation::OperatingSystemVersion>& versions,
               const std::function<void(const GlobalOptions& onOS, ExtensionClient& client)>& ask);

}  // namespace host

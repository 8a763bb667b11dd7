#pragma once

#include <string>

#include "host/commands/Commands.h"
#include "host/settings/Color.h"

namespace host {

// The phone's settings as the command line names them, read into `options`: a BCP 47 locale
// tag (empty: English), "light" or "dark", and a content-size category. A UsageError names
// what is wrong.
void applyPhoneSettings(GlobalOptions& options, const std::string& locale,
                        const std::string& appearance, const std::string& textSize);

}  // namespace host

#pragma once

#include "host/settings/PhoneSettings.h"

namespace host {

// The UsageError of settings the phone cannot show as asked (see requireShownAsAsked), as the
// command line names them.
void requireAccentedMode(const PhoneSettings& settings);

}  // namespace host

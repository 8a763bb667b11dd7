#pragma once

#include <string>

#include "platform/foundation/UserDefaults.h"

namespace tools {

// Reads the suite's technique list as the extension does and says what the widget will make of
// it: a line naming how many techniques it holds, or a cli::Failure naming the first record
// that fails and why. Neither quotes a technique's text.
std::string checkTechniques(const foundation::UserDefaults& suite);

}  // namespace tools

#pragma once

#include <string>
#include <vector>

namespace bench {

// Runs `arguments` (the program first) to its end with its standard output and error thrown
// away, so that the notices of a few hundred runs do not bury the figures; false when it could
// not start or did not exit with 0.
bool runQuietly(std::vector<std::string> arguments);

}  // namespace bench

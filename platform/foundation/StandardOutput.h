#pragma once

#include <string_view>

namespace foundation::standardOutput {

// Writes `line` and a line feed to standard output and flushes at once: a reader on a pipe sees
// the line as soon as this returns.
void printLine(std::string_view line);

}  // namespace foundation::standardOutput

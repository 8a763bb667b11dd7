/*
 * Sends the line's bytes unchanged, embedded NULs included, through the C library's stdout stream.
 */
#include "platform/foundation/StandardOutput.h"

#include <cstdio>

namespace foundation::standardOutput {

void printLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace foundation::standardOutput

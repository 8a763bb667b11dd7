#pragma once

#include <string_view>

namespace host {

// Writes `text` to standard output and flushes it. Throws HostError when it cannot be written
// (a full disk, a closed pipe): an output that did not arrive is a failure, never a success.
void printOut(std::string_view text);

// Throws HostError when anything written to standard output so far was lost.
void requireOutputWritten();

}  // namespace host

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "cli/Failure.h"

namespace cli {

// "program: line" on standard error, terminal-safe.
void report(std::string_view program, std::string_view line);

// Whether everything written to standard output so far arrived; when not, says so.
bool outputWritten(std::string_view program);

// Runs a command and gives the program's exit status: the command's own, or the one line of
// what it threw (a Failure's status, 1 for anything else), and 1 whenever standard output lost
// anything, however far the command got.
int completed(std::string_view program, const std::function<ExitStatus()>& command);

}  // namespace cli

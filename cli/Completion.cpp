/*
 * Turns a command's outcome into an exit status, with the reason for a failure put on standard
 * error. Standard output is checked once the command has returned or thrown, because buffered text
 * can fail as late as the flush.
 */
#include "cli/Completion.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>

#include "terminal/TerminalText.h"

namespace cli {

void report(std::string_view program, std::string_view line) {
  std::cerr << program << ": " << terminal::terminalSafe(line) << '\n' << std::flush;
}

namespace {

// Flushes the C++ stream before the C one, since std::cout may pass its text on to stdout's
// buffer.
bool outputIntact() {
  std::cout.flush();
  return std::cout.good() && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

}  // namespace

bool outputWritten(std::string_view program) {
  const bool written = outputIntact();
  if (!written) {
    const int error = errno;
    report(program, std::string("cannot write the output: ") + std::strerror(error));
  }
  return written;
}

int completed(std::string_view program, const std::function<ExitStatus()>& command) {
  // Remains the result for exceptions that carry no status of their own.
  ExitStatus status = ExitStatus::failure;
  try {
    status = command();
    return outputWritten(program) ? int(status) : int(ExitStatus::failure);
  } catch (const Failure& failure) {
    report(program, failure.what());
    status = failure.status();
  } catch (const std::bad_alloc&) {
    report(program, "not enough memory");
  } catch (const std::exception& error) {
    report(program, error.what());
  }
  // The command's failure is the one line said; output it also lost is no second reason.
  return outputIntact() ? int(status) : int(ExitStatus::failure);
}

}  // namespace cli

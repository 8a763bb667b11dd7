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

bool outputWritten(std::string_view program) {
  std::cout.flush();
  const bool written = std::cout.good() && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (!written) {
    const int error = errno;
    report(program, std::string("cannot write the output: ") + std::strerror(error));
  }
  return written;
}

int completed(std::string_view program, const std::function<ExitStatus()>& command) {
  ExitStatus status = ExitStatus::failure;
  try {
    status = command();
  } catch (const Failure& failure) {
    report(program, failure.what());
    status = failure.status();
  } catch (const std::bad_alloc&) {
    report(program, "not enough memory");
  } catch (const std::exception& error) {
    report(program, error.what());
  }
  return outputWritten(program) ? int(status) : int(ExitStatus::failure);
}

}  // namespace cli

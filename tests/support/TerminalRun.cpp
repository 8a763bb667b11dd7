/*
 * Runs a program with its standard error, and on request its standard output, on a
 * pseudo-terminal. The parent keeps the terminal's other side and passes it to collectChild in the
 * place of an error pipe.
 */
#include "tests/support/TerminalRun.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/ChildProcess.h"

namespace tests {

namespace {

ProgramRun runOnPseudoTerminal(const std::vector<std::string>& arguments,
                               const std::vector<std::pair<std::string, std::string>>& environment,
                               bool outputToo) {
  int terminal = -1, errorSide = -1;
  if (::openpty(&terminal, &errorSide, nullptr, nullptr, nullptr) != 0)
    throw std::runtime_error("openpty");
  // Made even when the output goes to the terminal: with no writer left after the exec, it then
  // ends at once and standardOutput stays empty.
  int out[2];
  if (::pipe2(out, O_CLOEXEC)) throw std::runtime_error("pipe");

  // Built before the fork, so the child has just system calls left to make.
  const ChildCommand command(arguments, environment);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  // A failed exec shows as exit status 127, and _exit keeps the child from running the test's exit
  // handlers.
  if (pid == 0) {
    const int nothing = ::open("/dev/null", O_RDONLY);
    ::dup2(nothing, 0);
    ::dup2(outputToo ? errorSide : out[1], 1);
    ::dup2(errorSide, 2);
    ::close(terminal);
    ::execve(command.argv()[0], command.argv(), command.envp());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(errorSide);

  // The terminal's side reads EIO, not an end of file, once the last writer is gone.
  ProgramRun run;
  collectChild(pid, out[0], terminal, run);
  return run;
}

}  // namespace

ProgramRun runWithErrorOnTerminal(
    const std::vector<std::string>& arguments,
    const std::vector<std::pair<std::string, std::string>>& environment) {
  return runOnPseudoTerminal(arguments, environment, false);
}

ProgramRun runOnTerminal(const std::vector<std::string>& arguments) {
  return runOnPseudoTerminal(arguments, {}, true);
}

}  // namespace tests

/*
 * Prepares the arguments and environment of a child process as null-terminated pointer arrays, and
 * collects what a started child leaves behind. Both outputs are drained together before the wait,
 * because a child blocked on a full pipe would never exit.
 */
#include "tests/support/ChildProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>

extern char** environ;

namespace tests {

ChildCommand::ChildCommand(std::vector<std::string> arguments,
                           const std::vector<std::pair<std::string, std::string>>& environment)
    : arguments_(std::move(arguments)) {
  for (char** entry = environ; *entry; ++entry) environment_.emplace_back(*entry);
  for (const auto& [name, value] : environment) environment_.push_back(name + "=" + value);
  // Pointers are taken only once environment_ is complete, since growing it could move the strings
  // and leave earlier pointers dangling.
  for (auto& text : environment_) envp_.push_back(text.data());
  envp_.push_back(nullptr);
  for (auto& arg : arguments_) argv_.push_back(arg.data());
  argv_.push_back(nullptr);
}

void collectChild(pid_t pid, int output, int error, ProgramRun& run) {
  pollfd fds[2] = {{output, POLLIN, 0}, {error, POLLIN, 0}};
  std::string* sinks[2] = {&run.standardOutput, &run.standardError};
  int open = 2;
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !fds[i].revents) continue;
      char chunk[65536];
      const ssize_t count = ::read(fds[i].fd, chunk, sizeof chunk);
      if (count > 0) {
        sinks[i]->append(chunk, std::size_t(count));
      } else {
        ::close(fds[i].fd);
        // poll ignores a negative descriptor and reports no events for it, so the other stream is
        // read on alone.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Said where a failing test prints the program's errors, so that a crash shows as one.
  if (WIFSIGNALED(status))
    run.standardError += "[ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                         ::strsignal(WTERMSIG(status)) + ")]\n";
}

}  // namespace tests

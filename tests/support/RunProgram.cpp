/*
 * Spawns a program over three pipes, writes its input, and has collectChild fill in the run from
 * the two output pipes. The elapsed time runs from before the pipes are made until collectChild
 * returns.
 */
#include "tests/support/RunProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/ChildProcess.h"

namespace tests {

ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& input,
                      const std::vector<std::pair<std::string, std::string>>& environment) {
  ::signal(SIGPIPE, SIG_IGN);
  const auto start = std::chrono::steady_clock::now();
  int in[2], out[2], err[2];
  // Close-on-exec leaves the child just the copies made by dup2; a stray in[1] there would keep
  // its input from ending.
  if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC))
    throw std::runtime_error("pipe");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);

  const ChildCommand command(arguments, environment);
  pid_t pid = -1;
  int spawned =
      ::posix_spawn(&pid, command.argv()[0], &actions, nullptr, command.argv(), command.envp());
  // While the parent held out[1] or err[1], those pipes would never reach an end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (spawned != 0) throw std::runtime_error("cannot start " + arguments.front());

  if (!input.empty()) (void)!::write(in[1], input.data(), input.size());
  ::close(in[1]);

  ProgramRun run;
  collectChild(pid, out[0], err[0], run);
  run.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  return run;
}

}  // namespace tests

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

// The floor of the host's part of a round trip: a program that starts the one its arguments
// name, waits for it and exits with its status; without arguments it only starts and exits.
// Linked statically, as nothing can start faster.
int main(int argc, char** argv) {
  if (argc < 2) return 0;
  pid_t child = -1;
  if (::posix_spawn(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) return 1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>

extern char** environ;

// Runs the program its arguments name and prints the peak resident memory of that process in
// KiB. Linked statically and doing nothing else, so that the peak the kernel carries over from
// the spawning process into the child's account is this small program's, not a benchmark's.
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  pid_t child = -1;
  if (::posix_spawn(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) return 1;
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return 1;
  std::printf("%ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

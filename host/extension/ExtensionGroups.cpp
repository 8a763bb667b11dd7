#include "host/extension/ExtensionGroups.h"

#include <pthread.h>
#include <signal.h>

#include <array>
#include <atomic>
#include <ctime>

namespace host::extensionGroups {
namespace {

// More than a run starts at once: one extension for each launch a gallery asks side by side.
// A group past them is ended as every group is at the end of a command, only not on a signal.
constexpr std::size_t kMostGroups = 256;
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
// How long a signal waits for the extensions starting on other threads to be listed.
constexpr int kLongestWaitMilliseconds = 1000;

// Read by the signal handler, so lock-free: 0 is a free slot.
std::array<std::atomic<pid_t>, kMostGroups> groups{};
// The threads between starting an extension and listing its group.
std::atomic<int> starting{0};

void add(pid_t group) {
  for (auto& slot : groups) {
    pid_t free = 0;
    if (slot.compare_exchange_strong(free, group)) return;
  }
}

// A start on another thread ends within moments (its own thread holds the signal back until
// its group is listed), so the wait is short and bounded.
void awaitStarts() {
  const timespec millisecond{0, 1'000'000};
  for (int waited = 0; starting.load() > 0 && waited < kLongestWaitMilliseconds; ++waited)
    ::nanosleep(&millisecond, nullptr);
}

void endGroupsAndHost(int signal) {
  awaitStarts();
  for (const auto& group : groups)
    if (const pid_t id = group.load(); id > 0) ::kill(-id, SIGKILL);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  ::sigaction(signal, &byDefault, nullptr);
  // Blocked while this handler runs, it arrives as it returns, with its default action.
  ::raise(signal);
}

sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

void endOnSignals() {
  static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
  for (const int signal : kEndingSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
        current.sa_handler != SIG_DFL)
      continue;
    struct sigaction ending {};
    ending.sa_handler = &endGroupsAndHost;
    ending.sa_mask = endingSignals();
    ::sigaction(signal, &ending, nullptr);
  }
}

int spawn(pid_t& pid, const char* path, const posix_spawn_file_actions_t* actions,
          char* const argv[], char* const envp[]) {
  const sigset_t ending = endingSignals();
  sigset_t before;
  ::pthread_sigmask(SIG_BLOCK, &ending, &before);
  ++starting;
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setsigmask(&attributes, &before);
  const int spawned = ::posix_spawn(&pid, path, actions, &attributes, argv, envp);
  posix_spawnattr_destroy(&attributes);
  if (spawned == 0) add(pid);
  --starting;
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return spawned;
}

void remove(pid_t group) {
  for (auto& slot : groups) {
    pid_t listed = group;
    if (slot.compare_exchange_strong(listed, 0)) return;
  }
}

}  // namespace host::extensionGroups

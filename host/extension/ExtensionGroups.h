#pragma once

#include <spawn.h>
#include <sys/types.h>

namespace host::extensionGroups {

// The process groups of the extensions that run now. A host that a signal ends runs no
// destructor, so without them whatever an extension started would live on under init.

// Once, before the first extension starts: SIGINT, SIGTERM and SIGHUP kill every group listed,
// then end the host as the signal would have. A signal the host was started ignoring (nohup, a
// background job) stays ignored, and a handler installed later (the live page's own) takes its
// signal over, ending the extensions its own way.
void endOnSignals();

// Starts `path` as posix_spawn does, in a process group of its own, and lists the group: a
// signal that comes meanwhile waits until it is listed, and the process starts with the signal
// mask and handlers it would have had. posix_spawn's error number, 0 once started.
int spawn(pid_t& pid, const char* path, const posix_spawn_file_actions_t* actions,
          char* const argv[], char* const envp[]);
// Unlists the group of an extension that has been ended.
void remove(pid_t group);

}  // namespace host::extensionGroups

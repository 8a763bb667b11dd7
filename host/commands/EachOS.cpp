/*
 * Runs `ask` for several OS versions at once. Since the calls overlap, whatever state they share
 * needs a lock of the caller's own.
 */
#include "host/commands/EachOS.h"

#include <exception>
#include <thread>

namespace host {

void askEachOS(const GlobalOptions& options,
               const std::vector<foundation::OperatingSystemVersion>& versions,
               const std::function<void(const GlobalOptions& onOS, ExtensionClient& client)>& ask) {
  // One slot per version, made before the threads start, so each writes only its own and no lock
  // is needed.
  std::vector<std::exception_ptr> failures(versions.size());
  std::vector<std::thread> threads;
  for (std::size_t index = 0; index < versions.size(); ++index) {
    // `index` is copied because the loop goes on changing it; the rest is borrowed, which holds
    // because the threads are joined before the function returns.
    threads.emplace_back([&, index] {
      try {
        GlobalOptions onOS = options;
        onOS.os = versions[index];
        ExtensionProcess process(launchFor(onOS));
        ExtensionClient client(process);
        ask(onOS, client);
        process.finish();
      } catch (...) {
        // An exception leaving a thread would end the program, so it is kept for the caller's
        // thread.
        failures[index] = std::current_exception();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // First in the order of `versions`, not in time; later failures are dropped.
  for (const auto& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace host

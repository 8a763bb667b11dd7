/*
 * Forks a child that keeps rewriting the stored technique list until the parent asks it to stop.
 * Two pipes join them: one carries the stop signal to the child, the other brings its tally back
 * once the loop has ended. Destroying a rewriter that is still running stops it too, discarding
 * the tally.
 */
#include "bench/load/TechniqueRewriter.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/foundation/UserDefaults.h"
#include "technique/AppGroupIdentifier.h"
#include "technique/TechniqueStore.h"

namespace tovel::load {
namespace {

// No byte is ever sent: closing the write end makes poll report a hang-up, and the zero timeout
// keeps the check from delaying the writes.
bool askedToStop(int stopWriting) {
  pollfd fd{stopWriting, POLLIN, 0};
  return ::poll(&fd, 1, 0) > 0;
}

// Each write opens the suite afresh, as a separate run of the main app's side would.
[[noreturn]] void rewriteUntilStopped(const std::filesystem::path& groups,
                                      const std::vector<std::string>& lists, int stopWriting,
                                      int tally) {
  TechniqueRewriter::Tally done;
  while (!askedToStop(stopWriting)) {
    try {
      auto suite = foundation::UserDefaults::open(AppGroupIdentifier, groups);
      if (!suite) throw foundation::UserDefaultsError("no suite");
      // Lists are taken in turn, so there must be at least one: with three, the fifth attempt
      // (writes is 4) stores list 1.
      suite->setData(foundation::Data(lists[std::size_t(done.writes) % lists.size()]),
                     TechniqueStore::kTechniqueDataKey);
    } catch (const foundation::UserDefaultsError&) {
      ++done.failures;
    }
    // Failed attempts count here as well, so writes includes failures.
    ++done.writes;
  }
  (void)!::write(tally, &done, sizeof done);
  ::_exit(0);
}

}  // namespace

TechniqueRewriter::TechniqueRewriter(const std::filesystem::path& groupsDirectory,
                                     const std::vector<std::string>& lists) {
  int stop[2], tally[2];
  if (::pipe(stop) != 0 || ::pipe(tally) != 0) throw std::runtime_error("no pipes");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork the rewriter");
  // The child drops its own copy of the stop pipe's write end, which would otherwise keep the
  // hang-up from arriving.
  if (pid_ == 0) {
    ::close(stop[1]);
    ::close(tally[0]);
    rewriteUntilStopped(groupsDirectory, lists, stop[0], tally[1]);
  }
  ::close(stop[0]);
  ::close(tally[1]);
  stopWriting_ = stop[1];
  tally_ = tally[0];
}

TechniqueRewriter::~TechniqueRewriter() {
  if (pid_ > 0) stop();
}

TechniqueRewriter::Tally TechniqueRewriter::stop() {
  Tally done;
  ::close(stopWriting_);
  // This blocks until the child finishes its current write and reports; -1 failures marks a tally
  // that never arrived whole.
  if (::read(tally_, &done, sizeof done) != sizeof done) done.failures = -1;
  ::close(tally_);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // Tells the destructor that the child is already reaped and the pipes closed.
  pid_ = -1;
  return done;
}

}  // namespace tovel::load

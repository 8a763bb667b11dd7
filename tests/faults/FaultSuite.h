#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ProgramSuite.h"
#include "tests/support/SuiteWriteLock.h"

namespace tests {

namespace fs = std::filesystem;

inline const std::string kNow = "2024-05-01T10:00:00Z";

// The programs' suite, their host fixed at kNow, on a groups folder that can become a small
// file system of its own.
class FaultSuite : public ProgramSuite {
 protected:
  void TearDown() override;

  ProgramRun host(std::vector<std::string> arguments, const Environment& environment = {}) const;

  // Mounts a tmpfs of `kilobytes` as the groups folder; the reason it cannot where this
  // machine does not let the test mount (the test then skips, saying so).
  std::optional<std::string> mountSmallFileSystem(int kilobytes);
  bool remount(const char* options) const;

  bool mounted_ = false;
};

// The parent of a running process; none once it has ended, which it may do while it is read.
std::optional<pid_t> parentOf(pid_t pid);
// The processes running `executable` that a host started by this test process started: the
// extensions of this test's hosts, whatever other tests run at the same time.
std::vector<pid_t> extensionsOfOurHosts(const fs::path& executable);
// Waits until exactly one such extension runs; none after `limit`.
std::optional<pid_t> awaitExtension(const fs::path& executable, std::chrono::milliseconds limit);
bool isGone(pid_t pid);

bool endsInOneLineFeed(const std::string& text);

// The bytes stored under `key`, read straight from the database file; none when absent.
std::optional<std::string> storedBytes(const fs::path& file, const std::string& key);

// PRAGMA integrity_check of the suite file, read-only: "ok" for a sound database.
std::string integrityOf(const fs::path& file);

}  // namespace tests

#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"

namespace tests {

namespace fs = std::filesystem;

inline const std::string kGroup = APP_GROUP_IDENTIFIER;
inline const std::string kTechniqueData = "TechniqueData";
inline const std::string kCounter = "TechniqueWidgetLastBackgroundIndex";
inline const std::string kNow = "2024-05-01T10:00:00Z";

// A groups folder of its own for each test, and the real programs pointed at it.
class SuiteFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  fs::path groupFolder() const { return groups_ / kGroup; }
  fs::path suiteFile() const { return groupFolder() / "defaults.sqlite3"; }

  ProgramRun defaults(std::vector<std::string> arguments, const std::string& input = "") const;
  ProgramRun host(std::vector<std::string> arguments,
                  const std::vector<std::pair<std::string, std::string>>& environment = {}) const;

  // `defaults write` of the techniques (or a counter), asserted to succeed.
  void storeTechniques(const std::string& json) const;
  void storeCounter(long value) const;
  // What `defaults read` prints for a key, without its line feed; none when it fails.
  std::optional<std::string> readValue(const std::string& key) const;

  // Mounts a tmpfs of `kilobytes` as the groups folder; the reason it cannot where this
  // machine does not let the test mount (the test then skips, saying so).
  std::optional<std::string> mountSmallFileSystem(int kilobytes);
  bool remount(const char* options) const;

  fs::path groups_;
  bool mounted_ = false;
};

// The processes running `executable` that a host started by this test process started: the
// extensions of this test's hosts, whatever other tests run at the same time.
std::vector<pid_t> extensionsOfOurHosts(const fs::path& executable);
// Waits until exactly one such extension runs; none after `limit`.
std::optional<pid_t> awaitExtension(const fs::path& executable, std::chrono::milliseconds limit);
bool isGone(pid_t pid);

std::string fileBytes(const fs::path& file);
bool endsInOneLineFeed(const std::string& text);

// Holds the suite's write lock, as another writer in the middle of a transaction does.
class SuiteWriteLock {
 public:
  explicit SuiteWriteLock(const fs::path& file);
  ~SuiteWriteLock();
  SuiteWriteLock(const SuiteWriteLock&) = delete;
  SuiteWriteLock& operator=(const SuiteWriteLock&) = delete;

  bool held() const { return held_; }
  void release();

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

// The bytes stored under `key`, read straight from the database file; none when absent.
std::optional<std::string> storedBytes(const fs::path& file, const std::string& key);

// PRAGMA integrity_check of the suite file, read-only: "ok" for a sound database.
std::string integrityOf(const fs::path& file);

}  // namespace tests

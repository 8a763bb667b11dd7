#pragma once

#include <filesystem>

struct sqlite3;

namespace tests {

// Holds the suite's write lock, as another writer in the middle of a transaction does.
class SuiteWriteLock {
 public:
  explicit SuiteWriteLock(const std::filesystem::path& file);
  ~SuiteWriteLock();
  SuiteWriteLock(const SuiteWriteLock&) = delete;
  SuiteWriteLock& operator=(const SuiteWriteLock&) = delete;

  bool held() const { return held_; }
  void release();

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

}  // namespace tests

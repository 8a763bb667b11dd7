/*
 * Takes the write lock at once through an immediate transaction on its own connection, and gives
 * it up by rolling back, which leaves the data unchanged.
 */
#include "tests/support/SuiteWriteLock.h"

#include <sqlite3.h>

namespace tests {

SuiteWriteLock::SuiteWriteLock(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
  held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

SuiteWriteLock::~SuiteWriteLock() {
  release();
  sqlite3_close(db_);
}

// Clearing held_ makes a second call, such as the destructor's, do nothing.
void SuiteWriteLock::release() {
  if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  held_ = false;
}

}  // namespace tests

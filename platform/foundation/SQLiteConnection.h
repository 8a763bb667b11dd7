#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace foundation {

// One statement, finalised when it goes.
class SQLiteStatement {
 public:
  explicit SQLiteStatement(sqlite3_stmt* statement) : statement_(statement) {}
  sqlite3_stmt* get() const { return statement_.get(); }

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

// One connection to a database file with the settings every connection of the suite shares
// (the lock wait below, synchronous=NORMAL, the journal size limit). Failures throw
// UserDefaultsError.
class SQLiteConnection {
 public:
  // readWrite opens only a file that is there, and reads only where the file or its
  // file system refuses writes. immutable reads a file no one is writing (it has no -wal
  // companion) without locking it or making companions beside it.
  enum class Access { readOnly, readWrite, readWriteCreate, immutable };

  // How long a statement waits, retrying, for a lock another connection holds before it fails.
  // The main app's write must outlast whatever a widget can do with the suite: an extension
  // holds the write lock only for its counter step, and the host ends an extension that runs
  // past its time limit (10 s), which lets its locks go. Longer than that, the lock is held by
  // something stuck, and the writer is told the suite is locked.
  static constexpr std::chrono::milliseconds kLockWait{15'000};
  // The length the write-ahead log is cut back to when it starts over, once SQLite has copied
  // it into the database (when it passes 1,000 pages, about 4 MB). A suite an extension holds
  // open keeps its log file, which without a limit stays at the longest length it ever had. The
  // limit leaves room for the writes that follow, a counter step being one 4 KiB page and a list
  // of a few hundred techniques a dozen, so that the file is not grown again page by page.
  static constexpr long long kJournalSizeLimitBytes = 256 * 1024;

  SQLiteConnection(const std::filesystem::path& file, Access access);

  bool isWritable() const;
  Access access() const { return access_; }
  // Throws with SQLite's reason when the text does not compile (a missing table included).
  SQLiteStatement prepare(std::string_view sql) const;
  // As prepare, but none when SQLite finds the text wrong for this database (a missing table or
  // column); other failures (a locked or unreadable file) still throw.
  std::optional<SQLiteStatement> tryPrepare(std::string_view sql) const;
  // The most bytes a text, a BLOB or a row may hold on this connection.
  std::size_t lengthLimit() const;
  void execute(std::string_view sql) const;
  // BEGIN IMMEDIATE: the write lock before the first read, waited for at most `lockWait`.
  void beginImmediate(std::chrono::milliseconds lockWait) const;
  // Runs `body` between BEGIN IMMEDIATE and COMMIT, rolling back when it throws.
  void transaction(const std::function<void()>& body) const;
  [[noreturn]] void fail(std::string_view what) const;

 private:
  struct Closer {
    void operator()(sqlite3* database) const;
  };
  std::unique_ptr<sqlite3, Closer> database_;
  Access access_;
};

}  // namespace foundation

#pragma once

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
// (a busy timeout of two seconds, synchronous=NORMAL). Failures throw UserDefaultsError.
class SQLiteConnection {
 public:
  // readWrite opens only a file that is there, and reads only where the file or its
  // file system refuses writes. immutable reads a file no one is writing (it has no -wal
  // companion) without locking it or making companions beside it.
  enum class Access { readOnly, readWrite, readWriteCreate, immutable };

  static constexpr int busyTimeoutMilliseconds = 2000;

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

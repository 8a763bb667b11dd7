/*
 * Wraps a SQLite connection to the settings database: it opens the file for one of four kinds of
 * access, prepares and runs statements, and groups changes into transactions. Both handles are
 * released by their deleters, also when an exception unwinds. Errors go through fail, which reads
 * the connection's latest error and throws a UserDefaultsError, so it must run before another
 * SQLite call on that connection replaces the error.
 */
#include "platform/foundation/SQLiteConnection.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/foundation/UserDefaultsError.h"

namespace foundation {
namespace {

int openFlags(SQLiteConnection::Access access) {
  // NOMUTEX drops SQLite's own lock on the connection, so two threads must not use one connection
  // at the same time.
  int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  switch (access) {
    case SQLiteConnection::Access::readOnly:
      return flags | SQLITE_OPEN_READONLY;
    case SQLiteConnection::Access::readWrite:
      return flags | SQLITE_OPEN_READWRITE;
    case SQLiteConnection::Access::readWriteCreate:
      break;
    case SQLiteConnection::Access::immutable:
      // Without SQLITE_OPEN_URI, the "file:" name and its immutable parameter could be taken for a
      // plain file name.
      return flags | SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  }
  return flags | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

// The file as the URI that opens it immutable; every byte but the unreserved ones and '/' is
// percent-encoded, so no '?' or '#' of a folder's name reads as part of the query.
std::string immutableURI(const std::filesystem::path& file) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      uri += char(c);
    } else {
      // A folder named a?b becomes a%3Fb.
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

void SQLiteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

void SQLiteConnection::Closer::operator()(sqlite3* database) const {
  // The v2 form puts off the real close until the last statement is finalized, so a statement may
  // outlive its connection.
  sqlite3_close_v2(database);
}

SQLiteConnection::SQLiteConnection(const std::filesystem::path& file, Access access)
    : access_(access) {
  sqlite3* database = nullptr;
  const std::string name = access == Access::immutable ? immutableURI(file) : file.string();
  int status = sqlite3_open_v2(name.c_str(), &database, openFlags(access), nullptr);
  // SQLite usually hands back a handle even when opening fails, so it is taken over before the
  // status is checked and gets closed either way. It is null only when memory ran out, and then
  // fail has no connection to ask.
  database_.reset(database);
  if (status != SQLITE_OK) {
    if (database == nullptr) throw UserDefaultsError("cannot open the settings database");
    fail("cannot open the settings database");
  }
  sqlite3_busy_timeout(database, int(kLockWait.count()));
  execute("PRAGMA synchronous=NORMAL");
  execute("PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimitBytes));
}

// SQLite falls back to reading when the file cannot be opened for writing.
bool SQLiteConnection::isWritable() const {
  return access_ != Access::readOnly && access_ != Access::immutable &&
         sqlite3_db_readonly(database_.get(), "main") == 0;
}

SQLiteStatement SQLiteConnection::prepare(std::string_view sql) const {
  sqlite3_stmt* statement = nullptr;
  // The length is passed along, so sql needs no terminating null. Only its first statement is
  // compiled.
  if (sqlite3_prepare_v2(database_.get(), sql.data(), int(sql.size()), &statement, nullptr) !=
      SQLITE_OK)
    fail("cannot read the settings database");
  return SQLiteStatement(statement);
}

std::optional<SQLiteStatement> SQLiteConnection::tryPrepare(std::string_view sql) const {
  sqlite3_stmt* statement = nullptr;
  int status =
      sqlite3_prepare_v2(database_.get(), sql.data(), int(sql.size()), &statement, nullptr);
  if (status == SQLITE_OK) return SQLiteStatement(statement);
  // SQLITE_ERROR covers SQL that does not fit the database, such as a missing table; other
  // failures, such as a corrupt file, still throw.
  if (status == SQLITE_ERROR) return std::nullopt;
  fail("cannot read the settings database");
}

std::size_t SQLiteConnection::lengthLimit() const {
  // A limit of -1 reads the current value without changing it.
  return std::size_t(sqlite3_limit(database_.get(), SQLITE_LIMIT_LENGTH, -1));
}

void SQLiteConnection::execute(std::string_view sql) const {
  SQLiteStatement statement = prepare(sql);
  int status;
  while ((status = sqlite3_step(statement.get())) == SQLITE_ROW) {
  }
  if (status != SQLITE_DONE) fail("cannot change the settings database");
}

void SQLiteConnection::beginImmediate(std::chrono::milliseconds lockWait) const {
  sqlite3_busy_timeout(database_.get(), int(lockWait.count()));
  try {
    // IMMEDIATE takes the write lock at the start, so the wait for other writers happens here and
    // not at the first change. Both ways out restore the usual wait.
    execute("BEGIN IMMEDIATE");
  } catch (const UserDefaultsError&) {
    sqlite3_busy_timeout(database_.get(), int(kLockWait.count()));
    throw;
  }
  sqlite3_busy_timeout(database_.get(), int(kLockWait.count()));
}

void SQLiteConnection::transaction(const std::function<void()>& body) const {
  // Stands outside the try: when it fails, there is no transaction to roll back. SQLite does not
  // nest BEGIN, so body must not start a transaction of its own.
  beginImmediate(kLockWait);
  try {
    body();
    execute("COMMIT");
  } catch (...) {
    // Called directly and its result ignored, because execute could throw and replace the error
    // being passed on. A failed COMMIT comes here too.
    sqlite3_exec(database_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// SQLite says "disk I/O error" for many causes; the system's own error names the one it was.
void SQLiteConnection::fail(std::string_view what) const {
  const int systemError = sqlite3_system_errno(database_.get());
  const int status = sqlite3_extended_errcode(database_.get());
  std::string reason = sqlite3_errmsg(database_.get());
  // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE, 778, masks to 10,
  // SQLITE_IOERR.
  if (systemError == ENOSPC || systemError == EDQUOT || (status & 0xFF) == SQLITE_FULL)
    reason = "the disk is full";
  else if (systemError != 0 && (status & 0xFF) == SQLITE_IOERR)
    reason += std::string(" (") + std::strerror(systemError) + ")";
  throw UserDefaultsError(std::string(what), reason);
}

}  // namespace foundation

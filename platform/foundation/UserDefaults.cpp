#include "platform/foundation/UserDefaults.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/foundation/GroupsDirectory.h"
#include "platform/foundation/SQLiteConnection.h"

namespace foundation {
namespace {

constexpr std::string_view kSelectValue = "SELECT value FROM defaults WHERE key = ?1";
constexpr std::string_view kSelectAll = "SELECT key, value FROM defaults ORDER BY key";
constexpr std::string_view kUpsert =
    "INSERT INTO defaults (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kDelete = "DELETE FROM defaults WHERE key = ?1";
constexpr std::string_view kDeleteAll = "DELETE FROM defaults";
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS defaults (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr std::string_view kCountSchema = "SELECT count(*) FROM sqlite_schema";

enum class FileState { missing, regular, unusable };

FileState fileState(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0)
    return errno == ENOENT ? FileState::missing : FileState::unusable;
  return S_ISREG(info.st_mode) ? FileState::regular : FileState::unusable;
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), int(text.size()),
                    SQLITE_STATIC);
}

void bindValue(sqlite3_stmt* statement, int index, const UserDefaults::Value& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value))
    sqlite3_bind_int64(statement, index, *integer);
  else if (const auto* real = std::get_if<double>(&value))
    sqlite3_bind_double(statement, index, *real);
  else if (const auto* text = std::get_if<std::string>(&value))
    bindText(statement, index, *text);
  else if (const auto& data = std::get<Data>(value); data.empty())
    sqlite3_bind_zeroblob(statement, index, 0);
  else
    sqlite3_bind_blob(statement, index, data.bytes(), int(data.size()), SQLITE_STATIC);
}

std::optional<UserDefaults::Value> columnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(statement, column);
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return std::string(text, std::size_t(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
      const void* bytes = sqlite3_column_blob(statement, column);
      return Data(bytes, std::size_t(sqlite3_column_bytes(statement, column)));
    }
    default:
      return std::nullopt;
  }
}

std::int64_t truncated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
  if (value < -0x1p63) return std::numeric_limits<std::int64_t>::min();
  return std::int64_t(value);
}

std::int64_t leadingInteger(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\n\r\f\v");
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    int digit = c - '0';
    if (__builtin_mul_overflow(value, 10, &value) ||
        __builtin_add_overflow(value, negative ? -digit : digit, &value))
      return negative ? std::numeric_limits<std::int64_t>::min()
                      : std::numeric_limits<std::int64_t>::max();
  }
  return value;
}

// The key lookup of an existing database file that is a suite with its table; none for a suite
// whose first write has not happened, i.e. a database without any table. A file that is not a
// database, or one of other tables, fails to compile the queries and throws.
std::unique_ptr<SQLiteStatement> suiteSelectValue(const SQLiteConnection& connection) {
  SQLiteStatement counted = connection.prepare(kCountSchema);
  if (sqlite3_step(counted.get()) != SQLITE_ROW) throw UserDefaultsError("not a settings database");
  if (sqlite3_column_int64(counted.get(), 0) == 0) return nullptr;
  return std::make_unique<SQLiteStatement>(connection.prepare(kSelectValue));
}

// Only a writer whose file and folder take writes gets a read-write connection at once; the
// others read as before and meet the failure at their write.
SQLiteConnection::Access accessFor(UserDefaults::Use use, const std::filesystem::path& file) {
  bool writable = use == UserDefaults::Use::writing && ::access(file.c_str(), W_OK) == 0 &&
                  ::access(file.parent_path().c_str(), W_OK) == 0;
  return writable ? SQLiteConnection::Access::readWrite : SQLiteConnection::Access::readOnly;
}

// Ends the statement's read at once, so that the connection keeps no snapshot between reads.
struct StatementReset {
  sqlite3_stmt* statement;
  ~StatementReset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

std::optional<UserDefaults> UserDefaults::open(std::string_view suiteName, Use use) {
  auto groups = groupsDirectory::fromEnvironment();
  if (!groups) return std::nullopt;
  return open(suiteName, *groups, use);
}

std::optional<UserDefaults> UserDefaults::open(std::string_view suiteName,
                                               const std::filesystem::path& groupsDirectory,
                                               Use use) {
  try {
    return openOrThrow(suiteName, groupsDirectory, use);
  } catch (const UserDefaultsError&) {
    return std::nullopt;
  }
}

UserDefaults UserDefaults::openOrThrow(std::string_view suiteName,
                                       const std::filesystem::path& groupsDirectory, Use use) {
  if (!groupsDirectory::isValidGroupIdentifier(suiteName))
    throw UserDefaultsError("not a group identifier");
  auto file = groupsDirectory::suiteFile(groupsDirectory, suiteName);
  switch (fileState(file)) {
    case FileState::missing:
      return UserDefaults(std::move(file), nullptr, nullptr);
    case FileState::unusable:
      throw UserDefaultsError("not a readable file");
    case FileState::regular:
      break;
  }
  try {
    auto connection = std::make_unique<SQLiteConnection>(file, accessFor(use, file));
    auto selectValue = suiteSelectValue(*connection);
    return UserDefaults(std::move(file), std::move(connection), std::move(selectValue));
  } catch (const UserDefaultsError&) {
    // A file that is not a suite fails the same way read-only, and the first reason stands.
    try {
      return openReadOnlyOrThrow(suiteName, groupsDirectory);
    } catch (const UserDefaultsError&) {
    }
    throw;
  }
}

UserDefaults UserDefaults::openReadOnlyOrThrow(std::string_view suiteName,
                                               const std::filesystem::path& groupsDirectory) {
  if (!groupsDirectory::isValidGroupIdentifier(suiteName))
    throw UserDefaultsError("not a group identifier");
  auto file = groupsDirectory::suiteFile(groupsDirectory, suiteName);
  if (fileState(file) != FileState::regular) throw UserDefaultsError("not a readable file");
  const auto open = [&](SQLiteConnection::Access access) {
    auto connection = std::make_unique<SQLiteConnection>(file, access);
    auto selectValue = suiteSelectValue(*connection);
    UserDefaults suite(file, std::move(connection), std::move(selectValue));
    suite.readOnly_ = true;
    return suite;
  };
  try {
    return open(SQLiteConnection::Access::readOnly);
  } catch (const UserDefaultsError&) {
    // Without its shared-memory index SQLite reads a suite only as a file no one changes, which
    // misses what a write-ahead log holds; with a log of any size the suite cannot be read here.
    std::error_code error;
    const auto log = std::filesystem::path(file.string() + "-wal");
    if (std::filesystem::exists(log, error) && std::filesystem::file_size(log, error) != 0) throw;
    if (error) throw;
    return open(SQLiteConnection::Access::immutable);
  }
}

UserDefaults::UserDefaults(std::filesystem::path file, std::unique_ptr<SQLiteConnection> connection,
                           std::unique_ptr<SQLiteStatement> selectValue)
    : file_(std::move(file)),
      connection_(std::move(connection)),
      selectValue_(std::move(selectValue)) {}

UserDefaults::Transaction::Transaction(Transaction&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)) {}

UserDefaults::Transaction::~Transaction() {
  if (!connection_) return;
  try {
    connection_->execute("ROLLBACK");
  } catch (const UserDefaultsError&) {
    // SQLite has rolled back already when it could not go on.
  }
}

// A commit that fails leaves the transaction to be rolled back when it goes.
void UserDefaults::Transaction::commit() {
  connection_->execute("COMMIT");
  connection_ = nullptr;
}

std::optional<UserDefaults::Transaction> UserDefaults::beginTransaction() {
  if (!connection_) return std::nullopt;
  SQLiteConnection& connection = writer();
  // IMMEDIATE takes the write lock before the first read, so no other writer comes between.
  connection.execute("BEGIN IMMEDIATE");
  return Transaction(connection);
}

UserDefaults::UserDefaults(UserDefaults&&) noexcept = default;
UserDefaults& UserDefaults::operator=(UserDefaults&&) noexcept = default;
UserDefaults::~UserDefaults() = default;

std::optional<UserDefaults::Value> UserDefaults::object(std::string_view key) const {
  if (!selectValue_) return std::nullopt;
  sqlite3_stmt* statement = selectValue_->get();
  StatementReset reset{statement};
  bindText(statement, 1, key);
  int status = sqlite3_step(statement);
  if (status == SQLITE_DONE) return std::nullopt;
  if (status != SQLITE_ROW) connection_->fail("cannot read the settings database");
  return columnValue(statement, 0);
}

std::optional<Data> UserDefaults::data(std::string_view key) const {
  auto value = object(key);
  if (!value) return std::nullopt;
  if (auto* data = std::get_if<Data>(&*value)) return std::move(*data);
  return std::nullopt;
}

std::int64_t UserDefaults::integer(std::string_view key) const {
  auto value = object(key);
  if (!value) return 0;
  if (const auto* integer = std::get_if<std::int64_t>(&*value)) return *integer;
  if (const auto* real = std::get_if<double>(&*value)) return truncated(*real);
  if (const auto* text = std::get_if<std::string>(&*value)) return leadingInteger(*text);
  return 0;
}

std::vector<UserDefaults::Entry> UserDefaults::dictionaryRepresentation() const {
  std::vector<Entry> entries;
  if (!selectValue_) return entries;
  SQLiteStatement statement = connection_->prepare(kSelectAll);
  int status;
  while ((status = sqlite3_step(statement.get())) == SQLITE_ROW) {
    auto value = columnValue(statement.get(), 1);
    if (!value) continue;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    entries.push_back(
        {std::string(key, std::size_t(sqlite3_column_bytes(statement.get(), 0))), *value});
  }
  if (status != SQLITE_DONE) connection_->fail("cannot read the settings database");
  return entries;
}

void UserDefaults::setInteger(std::int64_t value, std::string_view key) {
  store(key, value);
}
void UserDefaults::setDouble(double value, std::string_view key) {
  store(key, value);
}
void UserDefaults::setData(const Data& value, std::string_view key) {
  store(key, value);
}
void UserDefaults::setString(std::string_view value, std::string_view key) {
  store(key, std::string(value));
}

void UserDefaults::store(std::string_view key, const Value& value) {
  SQLiteConnection& connection = writer();
  SQLiteStatement statement = connection.prepare(kUpsert);
  bindText(statement.get(), 1, key);
  bindValue(statement.get(), 2, value);
  if (sqlite3_step(statement.get()) != SQLITE_DONE)
    connection.fail("cannot write the settings database");
}

void UserDefaults::removeObject(std::string_view key) {
  if (!selectValue_) return;
  SQLiteConnection& connection = writer();
  SQLiteStatement statement = connection.prepare(kDelete);
  bindText(statement.get(), 1, key);
  if (sqlite3_step(statement.get()) != SQLITE_DONE)
    connection.fail("cannot write the settings database");
}

void UserDefaults::removeAllObjects() {
  if (!selectValue_) return;
  writer().execute(kDeleteAll);
}

namespace {

// Turns the journal to WAL and, unless the table is known to be there, creates it.
void prepareForWrites(const SQLiteConnection& connection, bool hasTable) {
  connection.execute("PRAGMA journal_mode=WAL");
  if (!hasTable) connection.execute(kCreateTable);
}

}  // namespace

// The first write creates the group's folder and file when they are missing; a read-only
// connection gives way to a read-write one only once that one is ready, so a write that fails
// leaves the suite reading as before.
SQLiteConnection& UserDefaults::writer() {
  if (readyToWrite_) return *connection_;
  if (readOnly_)
    throw UserDefaultsError("cannot write the settings database: it is open read-only");
  if (connection_ && connection_->isWritable()) {
    prepareForWrites(*connection_, selectValue_ != nullptr);
  } else {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error) throw UserDefaultsError("cannot create the group's folder: " + error.message());
    auto connection =
        std::make_unique<SQLiteConnection>(file_, SQLiteConnection::Access::readWriteCreate);
    prepareForWrites(*connection, false);
    selectValue_.reset();
    connection_ = std::move(connection);
  }
  if (!selectValue_)
    selectValue_ = std::make_unique<SQLiteStatement>(connection_->prepare(kSelectValue));
  readyToWrite_ = true;
  return *connection_;
}

}  // namespace foundation

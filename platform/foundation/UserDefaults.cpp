#include "platform/foundation/UserDefaults.h"

#include <simdjson.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/foundation/GroupsDirectory.h"
#include "platform/foundation/JSONWriter.h"
#include "platform/foundation/SQLiteConnection.h"

namespace foundation {
namespace {

constexpr std::string_view kSelectValue = "SELECT value, type FROM defaults WHERE key = ?1";
constexpr std::string_view kSelectUntypedValue = "SELECT value, NULL FROM defaults WHERE key = ?1";
constexpr std::string_view kSelectAll = "SELECT key, value, type FROM defaults ORDER BY key";
constexpr std::string_view kSelectAllUntyped = "SELECT key, value, NULL FROM defaults ORDER BY key";
constexpr std::string_view kUpsert =
    "INSERT INTO defaults (key, value, type) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value, type = excluded.type";
constexpr std::string_view kDelete = "DELETE FROM defaults WHERE key = ?1";
constexpr std::string_view kDeleteAll = "DELETE FROM defaults";
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS defaults (key TEXT PRIMARY KEY NOT NULL, value, type TEXT) "
    "WITHOUT ROWID";
constexpr std::string_view kAddTypeColumn = "ALTER TABLE defaults ADD COLUMN type TEXT";
constexpr std::string_view kCountSchema = "SELECT count(*) FROM sqlite_schema";

// The tags of the kinds SQLite has no storage class of its own for.
constexpr std::string_view kBoolTag = "bool";
constexpr std::string_view kArrayTag = "array";
constexpr std::string_view kDictionaryTag = "dict";

std::atomic<bool> writesRefused{false};

// SQLite's length limit holds for a whole row as it is stored (its header, the key, the value
// and its tag), not for the value alone: a value at the limit is "too big". So the values' limit
// leaves room for the rest of the row, which a key of up to kRowReserve - kRecordHeader bytes
// never fills.
constexpr std::size_t kRowReserve = 4096;
constexpr std::size_t kRecordHeader = 64;

enum class FileState { missing, regular, unusable };

FileState fileState(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0)
    return errno == ENOENT ? FileState::missing : FileState::unusable;
  return S_ISREG(info.st_mode) ? FileState::regular : FileState::unusable;
}

void check(const SQLiteConnection& connection, int status) {
  if (status != SQLITE_OK) connection.fail("cannot write the settings database");
}

void bindText(const SQLiteConnection& connection, sqlite3_stmt* statement, int index,
              std::string_view text) {
  check(connection, sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(),
                                        text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

// The JSON form of an array or dictionary of texts; a text that is not UTF-8 has none.
template <typename Write>
std::string jsonText(Write write) {
  JSONWriter writer;
  try {
    write(writer);
  } catch (const std::invalid_argument&) {
    throw UserDefaultsError("an array or dictionary holds a text that is not UTF-8");
  }
  return std::move(writer).text();
}

std::string jsonText(const UserDefaults::Array& array) {
  return jsonText([&](JSONWriter& writer) {
    writer.beginArray();
    for (const auto& element : array) writer.string(element);
    writer.endArray();
  });
}

std::string jsonText(const UserDefaults::Dictionary& dictionary) {
  return jsonText([&](JSONWriter& writer) {
    writer.beginObject();
    for (const auto& [key, element] : dictionary) {
      writer.key(key);
      writer.string(element);
    }
    writer.endObject();
  });
}

// What goes into the value and type columns for one value.
struct StoredForm {
  std::variant<std::int64_t, double, std::string_view, std::string> value;
  std::optional<std::string_view> tag;
  bool isBlob = false;
};

StoredForm storedForm(const UserDefaults::Value& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return {*integer, {}};
  if (const auto* real = std::get_if<double>(&value)) return {*real, {}};
  if (const auto* text = std::get_if<std::string>(&value)) return {std::string_view(*text), {}};
  if (const auto* data = std::get_if<Data>(&value)) return {data->view(), {}, true};
  if (const auto* boolean = std::get_if<bool>(&value)) return {std::int64_t(*boolean), kBoolTag};
  if (const auto* array = std::get_if<UserDefaults::Array>(&value))
    return {jsonText(*array), kArrayTag};
  return {jsonText(std::get<UserDefaults::Dictionary>(value)), kDictionaryTag};
}

void bindStoredForm(const SQLiteConnection& connection, sqlite3_stmt* statement,
                    const StoredForm& form) {
  if (const auto* integer = std::get_if<std::int64_t>(&form.value)) {
    check(connection, sqlite3_bind_int64(statement, 2, *integer));
  } else if (const auto* real = std::get_if<double>(&form.value)) {
    check(connection, sqlite3_bind_double(statement, 2, *real));
  } else {
    std::string_view bytes = std::holds_alternative<std::string>(form.value)
                                 ? std::string_view(std::get<std::string>(form.value))
                                 : std::get<std::string_view>(form.value);
    // Checked first so that the refusal names the limit; SQLite's own refusal is a bind that
    // fails and leaves the value NULL.
    const std::size_t limit = connection.lengthLimit() - kRowReserve;
    if (bytes.size() > limit)
      throw UserDefaultsError("a value of " + std::to_string(bytes.size()) +
                              " bytes is over the suite's limit of " + std::to_string(limit) +
                              " bytes");
    if (!form.isBlob)
      bindText(connection, statement, 2, bytes);
    else if (bytes.empty())
      check(connection, sqlite3_bind_zeroblob(statement, 2, 0));
    else
      check(connection,
            sqlite3_bind_blob64(statement, 2, bytes.data(), bytes.size(), SQLITE_STATIC));
  }
  if (form.tag) bindText(connection, statement, 3, *form.tag);
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, std::size_t(sqlite3_column_bytes(statement, column)));
}

// The texts of a stored JSON array or object of texts; none when the text is anything else.
std::optional<UserDefaults::Value> containerFromJSON(std::string_view tag,
                                                     const std::string& text) {
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(text).get(root) != simdjson::SUCCESS) return std::nullopt;
  if (tag == kArrayTag) {
    simdjson::dom::array array;
    if (root.get(array) != simdjson::SUCCESS) return std::nullopt;
    UserDefaults::Array texts;
    for (auto element : array) {
      std::string_view item;
      if (element.get(item) != simdjson::SUCCESS) return std::nullopt;
      texts.emplace_back(item);
    }
    return texts;
  }
  simdjson::dom::object object;
  if (root.get(object) != simdjson::SUCCESS) return std::nullopt;
  UserDefaults::Dictionary texts;
  for (auto [key, element] : object) {
    std::string_view item;
    if (element.get(item) != simdjson::SUCCESS) return std::nullopt;
    texts.insert_or_assign(std::string(key), std::string(item));
  }
  return texts;
}

// The value in `column` as its tag in the next column says, else as its storage class.
std::optional<UserDefaults::Value> columnValue(sqlite3_stmt* statement, int column) {
  int storageClass = sqlite3_column_type(statement, column);
  if (sqlite3_column_type(statement, column + 1) == SQLITE_TEXT) {
    std::string tag = columnText(statement, column + 1);
    if (tag == kBoolTag && storageClass == SQLITE_INTEGER)
      return sqlite3_column_int64(statement, column) != 0;
    if ((tag == kArrayTag || tag == kDictionaryTag) && storageClass == SQLITE_TEXT) {
      if (auto container = containerFromJSON(tag, columnText(statement, column))) return container;
    }
  }
  switch (storageClass) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(statement, column);
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
      return columnText(statement, column);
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

// The key lookup of an existing database file that is a suite with its table, and whether the
// table has its type column; no lookup for a suite whose first write has not happened, i.e. a
// database without any table. A file that is not a database, or one of other tables, fails to
// compile the queries and throws.
struct SuiteLookup {
  std::unique_ptr<SQLiteStatement> selectValue;
  bool typed = true;
};

SuiteLookup suiteLookup(const SQLiteConnection& connection) {
  SQLiteStatement counted = connection.prepare(kCountSchema);
  if (sqlite3_step(counted.get()) != SQLITE_ROW)
    connection.fail("cannot read the settings database");
  if (sqlite3_column_int64(counted.get(), 0) == 0) return {};
  if (auto typed = connection.tryPrepare(kSelectValue))
    return {std::make_unique<SQLiteStatement>(std::move(*typed)), true};
  return {std::make_unique<SQLiteStatement>(connection.prepare(kSelectUntypedValue)), false};
}

void insert(const SQLiteConnection& connection, std::string_view key, const StoredForm& form) {
  if (key.size() > kRowReserve - kRecordHeader)
    throw UserDefaultsError("a key of " + std::to_string(key.size()) +
                            " bytes is over the suite's limit of " +
                            std::to_string(kRowReserve - kRecordHeader) + " bytes for a key");
  SQLiteStatement statement = connection.prepare(kUpsert);
  bindText(connection, statement.get(), 1, key);
  bindStoredForm(connection, statement.get(), form);
  if (sqlite3_step(statement.get()) != SQLITE_DONE)
    connection.fail("cannot write the settings database");
}

// Only a writer whose file and folder take writes gets a read-write connection at once; the
// others read as before and meet the failure at their write.
SQLiteConnection::Access accessFor(UserDefaults::Use use, const std::filesystem::path& file) {
  // A suite shown read only leaves its folder as it was: with no writer at work (no -wal
  // file), reading immutable makes no companions beside it.
  if (writesRefused.load() && fileState(file.string() + "-wal") == FileState::missing)
    return SQLiteConnection::Access::immutable;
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

std::size_t UserDefaults::valueLengthLimit() {
  static const std::size_t limit =
      SQLiteConnection(":memory:", SQLiteConnection::Access::readWriteCreate).lengthLimit() -
      kRowReserve;
  return limit;
}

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

bool UserDefaults::isSnapshot() const {
  return connection_ && connection_->access() == SQLiteConnection::Access::immutable;
}

void UserDefaults::refuseWrites() {
  writesRefused.store(true);
}

UserDefaults UserDefaults::openOrThrow(std::string_view suiteName,
                                       const std::filesystem::path& groupsDirectory, Use use) {
  if (writesRefused.load()) use = Use::reading;
  if (!groupsDirectory::isValidGroupIdentifier(suiteName))
    throw UserDefaultsError("not a group identifier");
  auto file = groupsDirectory::suiteFile(groupsDirectory, suiteName);
  switch (fileState(file)) {
    case FileState::missing:
      return UserDefaults(std::move(file), nullptr, nullptr, true);
    case FileState::unusable:
      throw UserDefaultsError(
          groupsDirectory::whyUnreachable(file).value_or("not a readable file"));
    case FileState::regular:
      break;
  }
  try {
    auto connection = std::make_unique<SQLiteConnection>(file, accessFor(use, file));
    auto lookup = suiteLookup(*connection);
    return UserDefaults(std::move(file), std::move(connection), std::move(lookup.selectValue),
                        lookup.typed);
  } catch (const UserDefaultsError& error) {
    // A file that is not a suite fails the same way read-only, and the first reason stands. A
    // suite that reads but did not open for writing keeps why, for its first write to say.
    try {
      UserDefaults suite = openReadOnlyOrThrow(suiteName, groupsDirectory);
      suite.writeRefusal_ = error.reason().empty() ? error.what() : error.reason();
      return suite;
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
    auto lookup = suiteLookup(*connection);
    UserDefaults suite(file, std::move(connection), std::move(lookup.selectValue), lookup.typed);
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
                           std::unique_ptr<SQLiteStatement> selectValue, bool typed)
    : file_(std::move(file)),
      connection_(std::move(connection)),
      selectValue_(std::move(selectValue)),
      typed_(typed) {}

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

std::optional<UserDefaults::Transaction> UserDefaults::beginTransaction(
    std::chrono::milliseconds lockWait) {
  if (!connection_) return std::nullopt;
  SQLiteConnection& connection = writer();
  // IMMEDIATE takes the write lock before the first read, so no other writer comes between.
  connection.beginImmediate(lockWait);
  return Transaction(connection);
}

UserDefaults::UserDefaults(UserDefaults&&) noexcept = default;
UserDefaults& UserDefaults::operator=(UserDefaults&&) noexcept = default;
UserDefaults::~UserDefaults() = default;

std::optional<UserDefaults::Value> UserDefaults::object(std::string_view key) const {
  if (!selectValue_) return std::nullopt;
  sqlite3_stmt* statement = selectValue_->get();
  StatementReset reset{statement};
  bindText(*connection_, statement, 1, key);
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

bool UserDefaults::readData(std::string_view key,
                            const std::function<void(std::string_view)>& read) const {
  if (!selectValue_) return false;
  sqlite3_stmt* statement = selectValue_->get();
  StatementReset reset{statement};
  bindText(*connection_, statement, 1, key);
  int status = sqlite3_step(statement);
  if (status == SQLITE_DONE) return false;
  if (status != SQLITE_ROW) connection_->fail("cannot read the settings database");
  if (sqlite3_column_type(statement, 0) != SQLITE_BLOB) return false;
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
  read(std::string_view(bytes ? bytes : "", std::size_t(sqlite3_column_bytes(statement, 0))));
  return true;
}

std::int64_t UserDefaults::integer(std::string_view key) const {
  auto value = object(key);
  if (!value) return 0;
  if (const auto* integer = std::get_if<std::int64_t>(&*value)) return *integer;
  if (const auto* boolean = std::get_if<bool>(&*value)) return *boolean ? 1 : 0;
  if (const auto* real = std::get_if<double>(&*value)) return truncated(*real);
  if (const auto* text = std::get_if<std::string>(&*value)) return leadingInteger(*text);
  return 0;
}

std::vector<UserDefaults::Entry> UserDefaults::dictionaryRepresentation() const {
  std::vector<Entry> entries;
  if (!selectValue_) return entries;
  SQLiteStatement statement = connection_->prepare(typed_ ? kSelectAll : kSelectAllUntyped);
  int status;
  while ((status = sqlite3_step(statement.get())) == SQLITE_ROW) {
    auto value = columnValue(statement.get(), 1);
    if (!value) continue;
    entries.push_back({columnText(statement.get(), 0), std::move(*value)});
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
void UserDefaults::setBool(bool value, std::string_view key) {
  store(key, value);
}
void UserDefaults::setObject(const Value& value, std::string_view key) {
  store(key, value);
}

void UserDefaults::store(std::string_view key, const Value& value) {
  StoredForm form = storedForm(value);
  insert(writer(), key, form);
}

void UserDefaults::replaceAllObjects(const std::vector<Entry>& entries) {
  std::vector<StoredForm> forms;
  forms.reserve(entries.size());
  for (const auto& entry : entries) forms.push_back(storedForm(entry.value));
  SQLiteConnection& connection = writer();
  connection.transaction([&] {
    connection.execute(kDeleteAll);
    for (std::size_t i = 0; i < entries.size(); ++i) insert(connection, entries[i].key, forms[i]);
  });
}

void UserDefaults::removeObject(std::string_view key) {
  if (!selectValue_) return;
  SQLiteConnection& connection = writer();
  SQLiteStatement statement = connection.prepare(kDelete);
  bindText(connection, statement.get(), 1, key);
  if (sqlite3_step(statement.get()) != SQLITE_DONE)
    connection.fail("cannot write the settings database");
}

void UserDefaults::removeAllObjects() {
  if (!selectValue_) return;
  writer().execute(kDeleteAll);
}

namespace {

// Turns the journal to WAL and, unless the table is known to be there with its type column,
// makes it so: a suite of the untagged layout gains the column, once, whichever writer comes
// first.
void prepareForWrites(const SQLiteConnection& connection, bool hasTypedTable) {
  connection.execute("PRAGMA journal_mode=WAL");
  if (hasTypedTable) return;
  connection.transaction([&] {
    connection.execute(kCreateTable);
    if (!connection.tryPrepare(kSelectValue)) connection.execute(kAddTypeColumn);
  });
}

}  // namespace

// The first write creates the group's folder and file when they are missing; a read-only
// connection gives way to a read-write one only once that one is ready, so a write that fails
// leaves the suite reading as before.
SQLiteConnection& UserDefaults::writer() {
  if (writesRefused.load()) throw UserDefaultsError("the suite is shown read-only");
  if (readyToWrite_) return *connection_;
  if (readOnly_)
    throw UserDefaultsError("cannot write the settings database",
                            writeRefusal_.empty() ? "it is open read-only" : writeRefusal_);
  if (connection_ && connection_->isWritable()) {
    prepareForWrites(*connection_, selectValue_ && typed_);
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
  if (!selectValue_ || !typed_)
    selectValue_ = std::make_unique<SQLiteStatement>(connection_->prepare(kSelectValue));
  typed_ = true;
  readyToWrite_ = true;
  return *connection_;
}

}  // namespace foundation

#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/foundation/Data.h"
#include "platform/foundation/UserDefaultsError.h"

namespace foundation {

class SQLiteConnection;
class SQLiteStatement;

// The settings suite of one application group, shared by processes:
// <groups dir>/<group identifier>/defaults.sqlite3, one table of keys and typed values.
//
// Opening never creates, rewrites or deletes the suite: a missing folder or file is an empty
// suite that the first write creates (SQLite still keeps its -wal and -shm companions beside a
// suite it reads). A suite opened for reading reads through a read-only connection and opens a
// read-write one for its first write; one opened for writing keeps a single read-write
// connection when the file is there and writable, so its write costs no second open.
// Every write is one statement or one transaction, so a write that fails leaves the old value.
// A write waits for another's lock as long as SQLiteConnection::kLockWait says. Failures of the
// database (locked past that wait, unreadable, full disk) and values the suite cannot hold throw
// UserDefaultsError.
//
// Integers, reals, texts and data are stored as SQLite's own kinds, untagged. A boolean is an
// INTEGER 0 or 1 and an array or dictionary of texts a TEXT of its JSON form, each tagged with
// its kind in the `type` column; a tag that does not fit its value is ignored. So a reader
// that knows no tags still reads a boolean as 0 or 1, and an array or dictionary as integer 0
// and as no data. Suites made before the tags read as before; their first write adds the column.
class UserDefaults {
 public:
  using Array = std::vector<std::string>;
  using Dictionary = std::map<std::string, std::string>;
  using Value = std::variant<std::int64_t, double, std::string, Data, bool, Array, Dictionary>;
  struct Entry {
    std::string key;
    Value value;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  enum class Use { reading, writing };

  // The suite in the groups dir of the environment (see GroupsDirectory.h). None when the name
  // is not a group identifier, when the groups dir is unknown, or when what is on disk is not a
  // suite: a file that is not a database, a database of other tables, a file that cannot be
  // read.
  static std::optional<UserDefaults> open(std::string_view suiteName, Use use = Use::reading);
  static std::optional<UserDefaults> open(std::string_view suiteName,
                                          const std::filesystem::path& groupsDirectory,
                                          Use use = Use::reading);
  // As open, but a UserDefaultsError says why there is no suite: not a group identifier, not a
  // file, not a database or not a settings database, or the database's own reason when a sound
  // suite cannot be read at the moment (a full disk, a read-only folder).
  // A sound suite that cannot be opened for writing, or read as usual, is opened read-only (see
  // openReadOnlyOrThrow).
  static UserDefaults openOrThrow(std::string_view suiteName,
                                  const std::filesystem::path& groupsDirectory,
                                  Use use = Use::reading);
  // The suite as it is on disk, through a connection that never writes: every write throws. It
  // reads even where SQLite cannot keep its companion files beside the suite (a read-only
  // folder, a full disk), as long as no write-ahead log there holds what the file lacks.
  static UserDefaults openReadOnlyOrThrow(std::string_view suiteName,
                                          const std::filesystem::path& groupsDirectory);

  // Holds the suite's write lock from its start to commit(), so that what is read meanwhile is
  // what the writes that follow change: another writer waits until it ends. Going without
  // commit() undoes its writes.
  class Transaction {
   public:
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    ~Transaction();
    void commit();

   private:
    friend class UserDefaults;
    explicit Transaction(SQLiteConnection& connection) : connection_(&connection) {}
    SQLiteConnection* connection_;
  };
  // None for a suite whose file is not there yet, which holds nothing to read. Throws when the
  // suite takes no writes or its lock cannot be had within `lockWait`.
  std::optional<Transaction> beginTransaction(std::chrono::milliseconds lockWait);

  // From now on every suite this process opens reads what is there and keeps nothing: it opens
  // for reading whatever the use, and each write throws UserDefaultsError and leaves the file as
  // it was. For showing what a suite holds without moving it.
  static void refuseWrites();

  UserDefaults(UserDefaults&&) noexcept;
  UserDefaults& operator=(UserDefaults&&) noexcept;
  ~UserDefaults();

  const std::filesystem::path& file() const { return file_; }
  // False for a group whose suite file is not there: nothing has ever been written to it.
  bool exists() const { return connection_ != nullptr; }
  // Whether the suite was opened as a file no one changes: then it never sees later writes, so
  // it serves one request only.
  bool isSnapshot() const;
  // The most bytes one text or data value may hold: what SQLite stores in one row beside a key
  // (of up to 4032 bytes, the most a key may hold).
  static std::size_t valueLengthLimit();

  // The bytes stored under `key`; none when absent or when the value is not data.
  std::optional<Data> data(std::string_view key) const;
  // The bytes `data` gives, lent to `read` for the call without a copy, so that a long value is
  // held once; false, and no call, when `data` gives none.
  bool readData(std::string_view key, const std::function<void(std::string_view)>& read) const;
  // An integer as stored; a boolean as 0 or 1; a real truncated toward zero (clamped to 64 bits,
  // NaN as 0); a text by its leading decimal integer after blanks (clamped); anything else, or
  // no value, 0.
  std::int64_t integer(std::string_view key) const;
  std::optional<Value> object(std::string_view key) const;
  // Every key and value, ordered by key.
  std::vector<Entry> dictionaryRepresentation() const;

  void setInteger(std::int64_t value, std::string_view key);
  void setDouble(double value, std::string_view key);
  void setData(const Data& value, std::string_view key);
  void setString(std::string_view value, std::string_view key);
  void setBool(bool value, std::string_view key);
  void setObject(const Value& value, std::string_view key);
  // Replaces every key and value by `entries`, all or nothing.
  void replaceAllObjects(const std::vector<Entry>& entries);
  // Removing an absent key is no failure.
  void removeObject(std::string_view key);
  void removeAllObjects();

 private:
  UserDefaults(std::filesystem::path file, std::unique_ptr<SQLiteConnection> connection,
               std::unique_ptr<SQLiteStatement> selectValue, bool typed);

  void store(std::string_view key, const Value& value);
  SQLiteConnection& writer();

  std::filesystem::path file_;
  std::unique_ptr<SQLiteConnection> connection_;  // none until the file exists
  // The key lookup, compiled once per connection; none until the table exists.
  std::unique_ptr<SQLiteStatement> selectValue_;
  // Whether the table has its `type` column; a suite made before the tags has none.
  bool typed_ = true;
  bool readyToWrite_ = false;
  bool readOnly_ = false;
  // Why a suite opened for writing reads only: its first write says so.
  std::string writeRefusal_;
};

}  // namespace foundation

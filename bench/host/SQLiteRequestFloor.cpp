#include <sqlite3.h>

#include <cstdint>

// The floor of the extension's part of a timeline round trip: the statements a fresh process's
// timeline runs on the suite, with the suite's settings, in a program that does nothing else.
// One read-write connection: the schema check, the technique list, the counter read and its
// write, then the close that checkpoints and removes the -wal and -shm files.
namespace {

constexpr const char* kSelectValue = "SELECT value FROM defaults WHERE key = ?1";

bool execute(sqlite3* database, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
  int status;
  while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  sqlite3_finalize(statement);
  return status == SQLITE_DONE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  sqlite3* database = nullptr;
  if (sqlite3_open_v2(argv[1], &database,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                      nullptr) != SQLITE_OK)
    return 1;
  sqlite3_busy_timeout(database, 2000);
  bool ok = execute(database, "PRAGMA synchronous=NORMAL") &&
            execute(database, "SELECT count(*) FROM sqlite_schema");

  sqlite3_stmt* select = nullptr;
  ok = ok && sqlite3_prepare_v2(database, kSelectValue, -1, &select, nullptr) == SQLITE_OK;
  std::int64_t stored = 0;
  if (ok) {
    sqlite3_bind_text(select, 1, "TechniqueData", -1, SQLITE_STATIC);
    ok = sqlite3_step(select) == SQLITE_ROW && sqlite3_column_bytes(select, 0) > 0;
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    sqlite3_bind_text(select, 1, "TechniqueWidgetLastBackgroundIndex", -1, SQLITE_STATIC);
    if (sqlite3_step(select) == SQLITE_ROW) stored = sqlite3_column_int64(select, 0);
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
  }
  ok = ok && execute(database, "PRAGMA journal_mode=WAL");
  sqlite3_stmt* upsert = nullptr;
  ok = ok && sqlite3_prepare_v2(database,
                                "INSERT INTO defaults (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                -1, &upsert, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_bind_text(upsert, 1, "TechniqueWidgetLastBackgroundIndex", -1, SQLITE_STATIC);
    sqlite3_bind_int64(upsert, 2, stored % 9 + 1);
    ok = sqlite3_step(upsert) == SQLITE_DONE;
  }
  sqlite3_finalize(upsert);
  sqlite3_finalize(select);
  sqlite3_close_v2(database);
  return ok ? 0 : 1;
}

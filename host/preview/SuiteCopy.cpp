/*
 * Rebuilds a private groups folder on each refresh: the old copy goes first, then each validly
 * named group that has a suite file is copied through SQLite's backup interface. Connections are
 * held by owning pointers, so a HostError thrown midway still closes them.
 */
#include "host/preview/SuiteCopy.h"

#include <sqlite3.h>

#include <memory>
#include <string>

#include "host/HostError.h"
#include "platform/foundation/GroupsDirectory.h"

namespace host::preview {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSuiteName = "defaults.sqlite3";

struct Closer {
  void operator()(sqlite3* database) const { sqlite3_close(database); }
};
using Database = std::unique_ptr<sqlite3, Closer>;

Database open(const fs::path& file, int flags) {
  sqlite3* database = nullptr;
  int status = sqlite3_open_v2(file.c_str(), &database, flags, nullptr);
  // Owned before the status is checked, because SQLite usually hands back a handle even when
  // opening fails, and it must be closed. It is null only when memory runs out, hence the two
  // sources of the message below.
  Database owned(database);
  if (status != SQLITE_OK)
    throw HostError("cannot open the suite " + file.string() + ": " +
                    (database ? sqlite3_errmsg(database) : sqlite3_errstr(status)));
  sqlite3_busy_timeout(database, 2000);
  return owned;
}

// SQLite's online backup: a consistent copy even while the main app writes.
void copySuite(const fs::path& from, const fs::path& to) {
  Database source = open(from, SQLITE_OPEN_READONLY);
  Database target = open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
  // A failed init leaves its error on the target connection, not on the source.
  if (!backup)
    throw HostError("cannot copy the suite " + from.string() + ": " + sqlite3_errmsg(target.get()));
  // -1 copies all remaining pages in one step, so success is SQLITE_DONE, not SQLITE_OK. Finishing
  // comes before the check, as a connection with an unfinished backup cannot close.
  int status = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  if (status != SQLITE_DONE)
    throw HostError("cannot copy the suite " + from.string() + ": " + sqlite3_errstr(status));
}

}  // namespace

SuiteCopy::SuiteCopy(std::optional<fs::path> source, fs::path copy)
    : source_(std::move(source)), copy_(std::move(copy)) {}

const fs::path& SuiteCopy::refresh() {
  std::error_code error;
  fs::remove_all(copy_, error);
  fs::create_directories(copy_, error);
  if (error) throw HostError("cannot make the folder " + copy_.string() + ": " + error.message());
  // Without a source the copy is an empty folder.
  if (!source_) return copy_;
  for (const auto& group : fs::directory_iterator(*source_, error)) {
    const std::string identifier = group.path().filename().string();
    if (!foundation::groupsDirectory::isValidGroupIdentifier(identifier)) continue;
    const fs::path suite = group.path() / kSuiteName;
    if (!fs::is_regular_file(suite, error)) continue;
    fs::create_directories(copy_ / identifier, error);
    copySuite(suite, copy_ / identifier / kSuiteName);
  }
  return copy_;
}

}  // namespace host::preview

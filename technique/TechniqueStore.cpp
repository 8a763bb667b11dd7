#include "technique/TechniqueStore.h"

#include <sys/stat.h>

#include "platform/foundation/GroupsDirectory.h"
#include "platform/foundation/JSONArrayDecoder.h"
#include "platform/foundation/StandardOutput.h"
#include "platform/foundation/SystemRandom.h"
#include "technique/AppGroupIdentifier.h"

namespace tovel {

namespace {

// The suite the last store opened, kept for the next: the extension answers request after
// request, and an open connection spares each of them the open, the schema check and the
// creation and removal of the -wal and -shm files. Every read still starts a fresh read of the
// database, so each request sees the main app's latest writes; a suite file replaced or removed
// since (another device and inode at the path) is opened afresh.
struct CachedSuite {
  std::filesystem::path file;
  dev_t device = 0;
  ino_t inode = 0;
  std::shared_ptr<foundation::UserDefaults> defaults;
};

CachedSuite& cachedSuite() {
  static CachedSuite cached;
  return cached;
}

std::optional<WidgetTechnique> pickFrom(std::string_view list) {
  try {
    foundation::JSONArrayDecoder<WidgetTechnique> techniques(list);
    if (techniques.count() == 0) return std::nullopt;
    return techniques.item(foundation::systemRandom::uniformIndex(techniques.count()));
  } catch (const foundation::DecodingError& error) {
    foundation::standardOutput::printLine(std::string(kDecodeFailurePrefix) + error.description());
    return std::nullopt;
  }
}

// None where the suite takes no writes, or its lock is held past the wait.
std::optional<foundation::UserDefaults::Transaction> beginCounterStep(
    foundation::UserDefaults& defaults) {
  try {
    return defaults.beginTransaction(TechniqueStore::kCounterLockWait);
  } catch (const foundation::UserDefaultsError&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<TechniqueStore> TechniqueStore::open() {
  auto groups = foundation::groupsDirectory::fromEnvironment();
  if (!groups) return std::nullopt;
  auto file = foundation::groupsDirectory::suiteFile(*groups, AppGroupIdentifier);
  struct stat info {};
  const bool exists = ::stat(file.c_str(), &info) == 0;
  CachedSuite& cached = cachedSuite();
  if (exists && cached.defaults && cached.file == file && cached.device == info.st_dev &&
      cached.inode == info.st_ino)
    return TechniqueStore(cached.defaults);
  // The old connection closes before the new one opens: closing, SQLite removes the -wal and
  // -shm files by their names, which must not yet be the new suite's.
  cached = CachedSuite{};
  // Each timeline writes the counter after its reads.
  auto defaults = foundation::UserDefaults::open(AppGroupIdentifier, *groups,
                                                 foundation::UserDefaults::Use::writing);
  if (!defaults) return std::nullopt;
  auto shared = std::make_shared<foundation::UserDefaults>(std::move(*defaults));
  // A suite not yet on disk is not kept: its first write creates the file under another inode.
  // Nor is one read as a snapshot, which would not show the main app's next write.
  if (exists && !shared->isSnapshot())
    cached = CachedSuite{std::move(file), info.st_dev, info.st_ino, shared};
  return TechniqueStore(std::move(shared));
}

std::optional<WidgetTechnique> TechniqueStore::randomTechnique() const {
  std::optional<WidgetTechnique> picked;
  try {
    defaults_->readData(kTechniqueDataKey, [&](std::string_view list) { picked = pickFrom(list); });
  } catch (const foundation::UserDefaultsError&) {
    // A suite that cannot be read has nothing to show.
  }
  return picked;
}

std::int64_t TechniqueStore::advanceBackgroundIndex() {
  auto step = beginCounterStep(*defaults_);
  std::int64_t stored = 0;
  try {
    stored = defaults_->integer(kBackgroundIndexKey);
  } catch (const foundation::UserDefaultsError&) {
    // An unreadable counter reads as absent, as the platform's integer reading does.
  }
  const std::int64_t next = nextBackgroundIndex(stored);
  if (!step) return next;
  try {
    defaults_->setInteger(next, kBackgroundIndexKey);
    step->commit();
  } catch (const foundation::UserDefaultsError&) {
  }
  return next;
}

}  // namespace tovel

/*
 * Runs the host at a fixed time, can put a small tmpfs under the groups folder, and observes
 * processes and the suite's database from outside. awaitExtension polls extensionsOfOurHosts,
 * which asks parentOf twice per candidate to keep this test's own. mountSmallFileSystem sets
 * mounted_, and TearDown reads it to undo the mount. storedBytes and integrityOf each open the
 * file read-only on a connection of their own.
 */
#include "tests/faults/FaultSuite.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace tests {

void FaultSuite::TearDown() {
  if (mounted_) {
    // A test may have left the mount read-only. MNT_DETACH then unhooks it even while a file there
    // is open, before the base class cleans up.
    remount("remount,rw");
    ::umount2(groups_.c_str(), MNT_DETACH);
  }
  ProgramSuite::TearDown();
}

ProgramRun FaultSuite::host(std::vector<std::string> arguments,
                            const Environment& environment) const {
  arguments.insert(arguments.begin(), {"--now", kNow});
  return ProgramSuite::host(arguments, environment);
}

std::optional<std::string> FaultSuite::mountSmallFileSystem(int kilobytes) {
  std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
  if (::mount("tmpfs", groups_.c_str(), "tmpfs", 0, options.c_str()) != 0)
    return std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
  // Set after the mount has succeeded, so TearDown does not unmount a folder that was not mounted
  // here.
  mounted_ = true;
  return std::nullopt;
}

bool FaultSuite::remount(const char* options) const {
  unsigned long flags = MS_REMOUNT;
  // The text is just searched for "ro" and not passed on: "remount,rw" has none, so it makes the
  // mount writable.
  if (std::strstr(options, "ro")) flags |= MS_RDONLY;
  return ::mount("tmpfs", groups_.c_str(), "tmpfs", flags, nullptr) == 0;
}

std::optional<pid_t> parentOf(pid_t pid) {
  std::string text;
  // The iterators read the file buffer directly, so a read that fails because the process has just
  // ended can throw.
  try {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    text.assign(std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
  // pid (name) state ppid ...: the name may hold anything but ends at the last ')'.
  auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  // From "42 (a) b) S 7" this leaves " S 7", giving state S and parent 7.
  std::istringstream rest(text.substr(close + 1));
  char state = 0;
  long parent = 0;
  if (!(rest >> state >> parent)) return std::nullopt;
  return pid_t(parent);
}

std::vector<pid_t> extensionsOfOurHosts(const fs::path& executable) {
  std::vector<pid_t> found;
  std::error_code error;
  fs::path wanted = fs::canonical(executable, error);
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code unreadable;
    fs::path running = fs::read_symlink(entry.path() / "exe", unreadable);
    // Links of ended processes or other users' processes may be unreadable; those are passed over.
    if (unreadable || running != wanted) continue;
    pid_t pid = pid_t(std::stol(name));
    auto host = parentOf(pid);
    // The chain is test, host, extension, so the grandparent must be this process.
    if (host && parentOf(*host) == ::getpid()) found.push_back(pid);
  }
  return found;
}

std::optional<pid_t> awaitExtension(const fs::path& executable, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    auto pids = extensionsOfOurHosts(executable);
    // With two running there is no telling which is meant, so the wait goes on.
    if (pids.size() == 1) return pids.front();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

bool isGone(pid_t pid) {
  // Signal 0 just probes. A process that has ended but is not yet reaped still counts as present.
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool endsInOneLineFeed(const std::string& text) {
  // The first line feed must be the last character: "a\n" passes, "a\nb\n" does not. Without the
  // empty check, npos would equal size() - 1.
  return !text.empty() && text.find('\n') == text.size() - 1;
}

std::optional<std::string> storedBytes(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> bytes;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM defaults WHERE key = ?1", -1, &statement,
                           nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_TRANSIENT) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const auto* blob = static_cast<const char*>(sqlite3_column_blob(statement, 0));
      // The length comes from SQLite, so zero bytes inside the value are kept; an empty blob comes
      // back as a null pointer.
      bytes = std::string(blob ? blob : "", std::size_t(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return bytes;
}

std::string integrityOf(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    else
      result = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

}  // namespace tests

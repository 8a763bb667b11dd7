/*
 * Works out from environment variables where application groups keep their settings, checks group
 * names and builds each group's file path. The file system is only queried, to explain why a path
 * cannot be reached; nothing is created. The path builder does not validate, so a name has to pass
 * the check first.
 */
#include "platform/foundation/GroupsDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace foundation::groupsDirectory {
namespace {

std::optional<std::filesystem::path> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

bool isIdentifierCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

}  // namespace

std::optional<std::filesystem::path> fromEnvironment() {
  if (auto explicitDir = variable(kVariable)) return explicitDir;
  if (auto dataHome = variable("XDG_DATA_HOME"); dataHome && dataHome->is_absolute())
    return *dataHome / "app-groups";
  if (auto home = variable("HOME")) return *home / ".local" / "share" / "app-groups";
  return std::nullopt;
}

bool isValidGroupIdentifier(std::string_view identifier) {
  // With no '/' allowed and no leading '.', neither "a/b" nor ".." passes, so the name stays a
  // single path component.
  return !identifier.empty() && identifier.size() <= 255 && identifier.front() != '.' &&
         std::all_of(identifier.begin(), identifier.end(), isIdentifierCharacter);
}

std::filesystem::path suiteFile(const std::filesystem::path& groups, std::string_view identifier) {
  return groups / std::filesystem::path(identifier) / "defaults.sqlite3";
}

std::optional<std::string> whyUnreachable(const std::filesystem::path& file) {
  struct stat info {};
  // A missing file (ENOENT) gives none too: the search for it was not stopped.
  if (::stat(file.c_str(), &info) == 0 || (errno != ENOTDIR && errno != EACCES))
    return std::nullopt;
  // The first folder on the way, from the root, that is none or may not be searched.
  std::filesystem::path folder;
  // For /a/b/f this tests /, then /a, then /a/b, so the folder reported is the outermost one that
  // blocks.
  for (const auto& part : file.parent_path()) {
    folder /= part;
    if (::stat(folder.c_str(), &info) != 0) {
      if (errno == EACCES) continue;  // the folder above it is named already
      return std::nullopt;
    }
    if (!S_ISDIR(info.st_mode)) return folder.string() + " is not a folder";
    if (::access(folder.c_str(), X_OK) != 0)
      return "cannot search the folder " + folder.string() + ": " + std::strerror(errno);
  }
  return std::nullopt;
}

}  // namespace foundation::groupsDirectory

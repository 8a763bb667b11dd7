#include "platform/foundation/GroupsDirectory.h"

#include <algorithm>
#include <cstdlib>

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
  return !identifier.empty() && identifier.size() <= 255 && identifier.front() != '.' &&
         std::all_of(identifier.begin(), identifier.end(), isIdentifierCharacter);
}

std::filesystem::path suiteFile(const std::filesystem::path& groups, std::string_view identifier) {
  return groups / std::filesystem::path(identifier) / "defaults.sqlite3";
}

}  // namespace foundation::groupsDirectory

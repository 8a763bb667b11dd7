#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace foundation::groupsDirectory {

// The variable that names the groups' folder outright.
inline constexpr const char* kVariable = "APP_GROUPS_DIR";

// The folder that holds every application group's settings: $APP_GROUPS_DIR, else
// $XDG_DATA_HOME/app-groups, else ~/.local/share/app-groups. Unset or empty variables are
// skipped, as is a relative XDG_DATA_HOME; none when not even HOME is known.
std::optional<std::filesystem::path> fromEnvironment();

// A group identifier is a name, never a path: ASCII letters, digits, '.', '-' and '_', not
// starting with '.', at most 255 bytes.
bool isValidGroupIdentifier(std::string_view identifier);

// <groups>/<identifier>/defaults.sqlite3, for a valid identifier.
std::filesystem::path suiteFile(const std::filesystem::path& groups, std::string_view identifier);

// Why `file` cannot be looked for, when a folder on its way stops the search: one of them is no
// folder ("... is not a folder") or may not be searched ("cannot search the folder ...: ...").
// None when it can be looked for, whether or not it is there.
std::optional<std::string> whyUnreachable(const std::filesystem::path& file);

}  // namespace foundation::groupsDirectory

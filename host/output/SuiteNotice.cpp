/*
 * Looks for the app group's suite step by step and returns the text of the first step that fails:
 * a folder is named, the suite's path can be reached, the folder is a directory, the suite exists.
 */
#include "host/output/SuiteNotice.h"

#include "platform/foundation/GroupsDirectory.h"
#include "terminal/Excerpt.h"

namespace host {

namespace fs = std::filesystem;

namespace {

std::string shown(const fs::path& path) {
  return terminal::excerpt(path.string(), terminal::kPathExcerptLength);
}

}  // namespace

std::string appGroupIdentifier() {
  return TOVEL_APP_GROUP_IDENTIFIER;
}

std::optional<std::string> missingSuiteNotice(const std::optional<fs::path>& groups) {
  const std::optional<fs::path> folder =
      groups ? groups : foundation::groupsDirectory::fromEnvironment();
  const std::string consequence = "; the extension sees no saved data";
  if (!folder)
    return "no groups folder (give --groups or set APP_GROUPS_DIR) to look for the suite " +
           appGroupIdentifier() + " in" + consequence;
  const fs::path suite = foundation::groupsDirectory::suiteFile(*folder, appGroupIdentifier());
  // Comes before the checks below, which would report a path that cannot be reached as one that
  // does not exist.
  if (auto blocked = foundation::groupsDirectory::whyUnreachable(suite))
    return "cannot look for the suite " + suite.string() + ": " + *blocked + consequence;
  // With an error code these checks return false instead of throwing, so a failed lookup ends in a
  // notice too.
  std::error_code error;
  if (!fs::is_directory(*folder, error))
    return "the groups folder " + shown(*folder) + " does not exist (looked for the suite " +
           shown(suite) + ")" + consequence;
  if (!fs::exists(suite, error))
    return "no suite " + appGroupIdentifier() + " in the groups folder " + shown(*folder) +
           " (looked for " + shown(suite) + ")" + consequence;
  return std::nullopt;
}

}  // namespace host

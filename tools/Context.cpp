/*
 * Gives the commands their shared way to a group's suite, to one value in it, and to warnings. A
 * command gets its suite first and looks up keys in it afterwards; what stands in the way becomes
 * a cli::Failure with a message and an exit status.
 */
#include "tools/Context.h"

#include "cli/Completion.h"
#include "platform/foundation/GroupsDirectory.h"
#include "terminal/Excerpt.h"

namespace tools {

using cli::ExitStatus;
using foundation::UserDefaults;

UserDefaults Context::suite(const std::string& group) const {
  // The name is checked before it goes into a path, and a bad one counts as a usage error, unlike
  // the failures below.
  if (!foundation::groupsDirectory::isValidGroupIdentifier(group))
    throw cli::Failure(
        ExitStatus::usage,
        "not a group identifier (letters, digits, '.', '-', '_'): " + terminal::excerpt(group));
  auto groups = globals.groups ? std::optional<std::filesystem::path>(*globals.groups)
                               : foundation::groupsDirectory::fromEnvironment();
  if (!groups)
    throw cli::Failure(ExitStatus::failure,
                       "no groups folder: give --groups or set APP_GROUPS_DIR");
  std::optional<UserDefaults> suite;
  // The reason matters: a sound suite on a full disk is no damaged file to be thrown away.
  try {
    suite = UserDefaults::openOrThrow(group, *groups, need.use);
  } catch (const foundation::UserDefaultsError& error) {
    // The rethrown message puts the suite's file before the reason, as the error is caught here
    // where the folder is known.
    throw cli::Failure(
        ExitStatus::failure,
        foundation::groupsDirectory::suiteFile(*groups, group).string() + ": " + error.what());
  }
  // With mustExist false, a group without a suite passes, so that a command can create it.
  if (need.mustExist && !suite->exists())
    throw cli::Failure(ExitStatus::failure,
                       "the group " + group + " has no settings suite in " + groups->string());
  // The dereferenced optional is an lvalue, so without the move this would ask for a copy.
  return std::move(*suite);
}

void Context::warn(const std::string& line) const {
  cli::report("defaults", line);
}

UserDefaults::Value requiredValue(const UserDefaults& suite, const std::string& group,
                                  const std::string& key) {
  auto value = suite.object(key);
  if (!value)
    throw cli::Failure(ExitStatus::failure,
                       "the key " + terminal::excerpt(key) + " does not exist in " + group);
  return std::move(*value);
}

void declareGroup(cli::Options& options, std::string& group) {
  options.positional("GROUP", group, "Group identifier").required();
}

}  // namespace tools

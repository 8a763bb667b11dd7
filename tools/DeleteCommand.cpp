/*
 * Removes one key from a group's suite, or all of them when no KEY is given.
 */
#include "tools/DeleteCommand.h"

namespace tools {

void DeleteCommand::declare(cli::Options& options) {
  declareGroup(options, group);
  options.positional("KEY", key, "Key to remove");
}

cli::ExitStatus DeleteCommand::run(Context& context) const {
  auto suite = context.suite(group);
  if (!key) {
    suite.removeAllObjects();
    return cli::ExitStatus::success;
  }
  // Called only for its failure: an absent key is reported, not passed over as a success.
  requiredValue(suite, group, *key);
  suite.removeObject(*key);
  return cli::ExitStatus::success;
}

}  // namespace tools

/*
 * Opens the group's suite through the context and prints what checkTechniques returns for it,
 * followed by a line feed.
 */
#include "tools/CheckCommand.h"

#include "tools/TechniqueCheck.h"

namespace tools {

void CheckCommand::declare(cli::Options& options) {
  declareGroup(options, group);
}

cli::ExitStatus CheckCommand::run(Context& context) const {
  context.out << checkTechniques(context.suite(group)) << '\n';
  return cli::ExitStatus::success;
}

}  // namespace tools

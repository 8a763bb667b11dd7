/*
 * Reads a property list from a file or standard input and puts its entries in place of everything
 * in the group's suite.
 */
#include "tools/ImportCommand.h"

#include "tools/FileBytes.h"
#include "tools/PropertyList.h"

namespace tools {

void ImportCommand::declare(cli::Options& options) {
  declareGroup(options, group);
  options.positional("FILE", file, "File to read, or - for standard input").required();
}

cli::ExitStatus ImportCommand::run(Context& context) const {
  using foundation::UserDefaults;
  auto suite = context.suite(group);
  // Reading and parsing end before the replacement starts, so refused input throws with the old
  // entries still there.
  suite.replaceAllObjects(entriesOfPropertyList(readInput(file, UserDefaults::valueLengthLimit())));
  return cli::ExitStatus::success;
}

}  // namespace tools

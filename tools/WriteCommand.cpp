#include "tools/WriteCommand.h"

#include "tools/WriteValue.h"

namespace tools {

void WriteCommand::declare(cli::Options& options) {
  declareGroup(options, group);
  options.positional("KEY", key, "Key to write").required();
  // The type flags are written with one dash, as the desktop program has them, and the values
  // after them are taken as they are: a dash, brackets or braces included. Words before any
  // type flag are no value of a known type; the flags are named for them.
  options.rest("VALUE", value, looksLikeTypeFlag, "The type and the value: " + valueUsage());
}

cli::ExitStatus WriteCommand::run(Context& context) const {
  auto stored = valueFromArguments(value, foundation::UserDefaults::valueLengthLimit());
  context.suite(group).setObject(stored, key);
  return cli::ExitStatus::success;
}

}  // namespace tools

/*
 * Looks up one key's value and prints the name of its stored type, as in "Type is boolean", never
 * the value itself.
 */
#include "tools/ReadTypeCommand.h"

#include "tools/ValueText.h"

namespace tools {

void ReadTypeCommand::declare(cli::Options& options) {
  declareGroup(options, group);
  options.positional("KEY", key, "Key whose type to print").required();
}

cli::ExitStatus ReadTypeCommand::run(Context& context) const {
  auto value = requiredValue(context.suite(group), group, key);
  context.out << "Type is " << typeName(value) << '\n';
  return cli::ExitStatus::success;
}

}  // namespace tools

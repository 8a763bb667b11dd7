/*
 * Prints one value when KEY is given and every entry otherwise, turning values to text with
 * printable, or with jsonText under --json.
 */
#include "tools/ReadCommand.h"

#include "tools/ValueText.h"

namespace tools {

void ReadCommand::declare(cli::Options& options) {
  declareGroup(options, group);
  options.positional("KEY", key, "Key to print");
  options.flag("--json", json, "Print JSON: data as a string of hex digits");
}

cli::ExitStatus ReadCommand::run(Context& context) const {
  auto suite = context.suite(group);
  if (key) {
    auto value = requiredValue(suite, group, *key);
    context.out << (json ? jsonText(value) : printable(value)) << '\n';
    return cli::ExitStatus::success;
  }
  auto entries = suite.dictionaryRepresentation();
  // An empty suite prints an empty JSON object here, while the plain listing below prints nothing.
  if (json) {
    context.out << jsonText(entries) << '\n';
    return cli::ExitStatus::success;
  }
  for (const auto& entry : entries)
    context.out << entry.key << " = " << printable(entry.value) << '\n';
  return cli::ExitStatus::success;
}

}  // namespace tools

/*
 * Words the reason by what the parser left over: the first word without a dash counts as a
 * mistyped command, and a leftover option is named only when no such word exists.
 */
#include "cli/UnknownCommand.h"

#include <CLI/CLI.hpp>

#include "cli/Nearest.h"
#include "terminal/Joined.h"

namespace cli {

std::optional<std::string> missingCommandReason(const CLI::App& app) {
  if (!app.get_subcommands().empty()) return std::nullopt;
  std::vector<std::string> commands;
  // The empty filter makes CLI11 list every declared subcommand, while the call without arguments
  // lists the parsed ones.
  for (const CLI::App* command : app.get_subcommands({})) commands.push_back(command->get_name());
  const std::string known = " (commands: " + terminal::joined(commands, ", ") + ")";
  std::optional<std::string> unknownOption;
  for (const std::string& word : app.remaining()) {
    if (word.starts_with('-')) {
      if (!unknownOption) unknownOption = word;
      continue;
    }
    std::string reason = "no command \"" + word + "\"";
    if (auto nearest = nearestName(word, commands))
      reason += "; did you mean \"" + *nearest + "\"?";
    return reason + known;
  }
  if (unknownOption)
    return "no option \"" + *unknownOption + "\" before the command; give a command" + known;
  return "give a command" + known;
}

}  // namespace cli

// defaults: the main app's side of the shared settings suite.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "tools/CommandFailure.h"
#include "tools/DefaultsCommands.h"
#include "tools/WriteValue.h"

namespace {

using tools::ExitStatus;

constexpr const char* kVersion = "defaults " TOVEL_VERSION;

// The type flags of write are written with one dash, as the desktop program has them, and the
// values after them are taken as they are: a dash, brackets or braces included, which CLI11 would
// read as options or lists. So from the first token after write's GROUP and KEY that looks like
// a type flag on, the tokens are kept from CLI11 and go to write's value as they are.
struct Arguments {
  std::vector<std::string> forParser;  // reversed, as CLI11 parses a vector
  std::vector<std::string> writeValue;
};

Arguments splitWriteValue(int argc, char** argv) {
  Arguments arguments{std::vector<std::string>(argv + 1, argv + argc), {}};
  auto& tokens = arguments.forParser;
  // The command is the first token that is neither an option nor the folder after --groups.
  auto command = tokens.begin();
  while (command != tokens.end() && command->starts_with("-"))
    command += *command == "--groups" && command + 1 != tokens.end() ? 2 : 1;
  if (command != tokens.end() && *command == "write") {
    // GROUP and KEY come first; after a "--" they may begin with a dash.
    auto afterKey = command + 1;
    bool literal = false;
    for (int positionals = 0; afterKey != tokens.end() && positionals < 2; ++afterKey) {
      if (!literal && *afterKey == "--")
        literal = true;
      else if (literal || !afterKey->starts_with("-"))
        ++positionals;
    }
    auto flag = std::find_if(afterKey, tokens.end(), tools::looksLikeTypeFlag);
    arguments.writeValue.assign(flag, tokens.end());
    tokens.erase(flag, tokens.end());
  }
  std::reverse(tokens.begin(), tokens.end());
  return arguments;
}

// Output that could not be written is a failure like any other, however far the command got.
int withOutputChecked(ExitStatus status) {
  std::cout.flush();
  if (!std::cout) {
    int error = errno;
    std::cerr << "defaults: cannot write the output: " << std::strerror(error) << '\n';
    return int(ExitStatus::failure);
  }
  return int(status);
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  CLI::App app{"Reads and writes the settings suite an application group shares.", "defaults"};
  app.require_subcommand(1);
  app.set_version_flag("--version", kVersion);
  std::optional<std::filesystem::path> groups;
  app.add_option("--groups", groups, "Folder of the groups' suites (else $APP_GROUPS_DIR)");

  tools::SuiteLocation location;
  std::optional<std::string> key;
  std::string requiredKey;
  std::string file;
  auto addGroup = [&](CLI::App* command) {
    command->add_option("GROUP", location.group, "Group identifier")->required();
  };

  auto* read = app.add_subcommand("read", "Print one key's value, or every key and value");
  addGroup(read);
  read->add_option("KEY", key, "Key to print");
  bool json = false;
  read->add_flag("--json", json, "Print JSON: data as a string of hex digits");

  auto* readType = app.add_subcommand("read-type", "Print the type of one key's value");
  addGroup(readType);
  readType->add_option("KEY", requiredKey, "Key whose type to print")->required();

  auto* write = app.add_subcommand("write", "Store one value under a key");
  std::vector<std::string> strayTokens;
  addGroup(write);
  write->add_option("KEY", requiredKey, "Key to write")->required();
  write->add_option("VALUE", strayTokens, "The type and the value: " + tools::valueUsage());

  auto* remove = app.add_subcommand("delete", "Remove one key, or every key of the group");
  addGroup(remove);
  remove->add_option("KEY", key, "Key to remove");

  auto* exportSuite = app.add_subcommand("export", "Write the suite as an XML property list");
  addGroup(exportSuite);
  exportSuite->add_option("FILE", file, "File to write, or - for standard output")->required();

  auto* importSuite =
      app.add_subcommand("import", "Replace the suite by a property list (XML or binary)");
  addGroup(importSuite);
  importSuite->add_option("FILE", file, "File to read, or - for standard input")->required();

  auto* check = app.add_subcommand("check", "Read the technique list as the widget does");
  addGroup(check);

  Arguments arguments = splitWriteValue(argc, argv);
  try {
    app.parse(arguments.forParser);
  } catch (const CLI::Success& requested) {
    return withOutputChecked(ExitStatus(app.exit(requested)));
  } catch (const CLI::ParseError& error) {
    std::cerr << "defaults: " << error.what() << '\n';
    return int(ExitStatus::usage);
  }
  location.groupsDirectory = groups;

  try {
    if (read->parsed()) tools::readCommand(location, key, json, std::cout);
    if (readType->parsed()) tools::readTypeCommand(location, requiredKey, std::cout);
    if (remove->parsed()) tools::deleteCommand(location, key);
    if (exportSuite->parsed()) tools::exportCommand(location, file, std::cout);
    if (importSuite->parsed()) tools::importCommand(location, file);
    if (check->parsed()) tools::checkCommand(location, std::cout);
    if (write->parsed()) {
      // Tokens before any type flag are no value of a known type; the flags are named for them.
      strayTokens.insert(strayTokens.end(), arguments.writeValue.begin(),
                         arguments.writeValue.end());
      tools::writeCommand(
          location, requiredKey,
          tools::valueFromArguments(strayTokens, foundation::UserDefaults::valueLengthLimit()));
    }
  } catch (const tools::CommandFailure& failure) {
    std::cerr << "defaults: " << failure.what() << '\n';
    return withOutputChecked(failure.status());
  } catch (const foundation::UserDefaultsError& error) {
    std::cerr << "defaults: " << error.what() << '\n';
    return withOutputChecked(ExitStatus::failure);
  } catch (const std::bad_alloc&) {
    std::cerr << "defaults: not enough memory for the value\n";
    return withOutputChecked(ExitStatus::failure);
  }
  return withOutputChecked(ExitStatus::success);
}

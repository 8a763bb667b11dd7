// defaults: the main app's side of the shared settings suite.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/DefaultsCommands.h"
#include "tools/HexCoding.h"

namespace {

using tools::ExitStatus;

// The value options are written with one dash, as the desktop program has them; CLI11 wants two.
// Only tokens in an option's place are rewritten, never the value that follows an option.
std::vector<std::string> withLongValueOptions(int argc, char** argv) {
  static const std::vector<std::string> kValueOptions = {"-int", "-string", "-data", "-data-file"};
  std::vector<std::string> arguments(argv + 1, argv + argc);
  bool previousTakesValue = false;
  for (auto& argument : arguments) {
    bool isValueOption =
        !previousTakesValue &&
        std::find(kValueOptions.begin(), kValueOptions.end(), argument) != kValueOptions.end();
    if (isValueOption) argument.insert(0, "-");
    previousTakesValue = isValueOption || argument == "--groups";
  }
  std::reverse(arguments.begin(), arguments.end());  // CLI11 parses a reversed vector
  return arguments;
}

// The whole text as one decimal integer that fits 64 bits; none otherwise (CLI11 would clamp).
std::optional<std::int64_t> decimalInteger(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The whole content of PATH, or of standard input for "-"; none when it cannot be read.
std::optional<std::string> readAll(const std::string& path) {
  if (path == "-") {
    std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (std::cin.bad()) return std::nullopt;
    return bytes;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return bytes.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  CLI::App app{"Reads and writes the settings suite an application group shares.", "defaults"};
  app.require_subcommand(1);
  std::optional<std::filesystem::path> groups;
  app.add_option("--groups", groups, "Folder of the groups' suites (else $APP_GROUPS_DIR)");

  tools::SuiteLocation location;
  std::optional<std::string> key;

  auto* read = app.add_subcommand("read", "Print one key's value, or every key and value");
  read->add_option("GROUP", location.group, "Group identifier")->required();
  read->add_option("KEY", key, "Key to print");

  auto* write = app.add_subcommand("write", "Store one value under a key");
  std::string writeKey;
  std::optional<std::string> integer, text, hex, dataFile;
  write->add_option("GROUP", location.group, "Group identifier")->required();
  write->add_option("KEY", writeKey, "Key to write")->required();
  auto* valueGroup = write->add_option_group("value", "The value, exactly one of");
  valueGroup->add_option("--int", integer, "A 64-bit integer (written -int)")->type_name("INT");
  valueGroup->add_option("--string", text, "A text (written -string)");
  valueGroup->add_option("--data", hex, "Bytes as hex digits (written -data)");
  valueGroup->add_option("--data-file", dataFile, "Bytes of PATH, or of standard input for -")
      ->type_name("PATH|-");
  valueGroup->require_option(1);

  auto* remove = app.add_subcommand("delete", "Remove one key, or every key of the group");
  remove->add_option("GROUP", location.group, "Group identifier")->required();
  remove->add_option("KEY", key, "Key to remove");

  try {
    app.parse(withLongValueOptions(argc, argv));
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    std::cerr << "defaults: " << error.what() << '\n';
    return int(ExitStatus::usage);
  }
  location.groupsDirectory = groups;

  ExitStatus status = ExitStatus::success;
  if (read->parsed()) {
    status = tools::readCommand(location, key, std::cout, std::cerr);
  } else if (remove->parsed()) {
    status = tools::deleteCommand(location, key, std::cerr);
  } else {
    foundation::UserDefaults::Value value;
    if (integer) {
      auto number = decimalInteger(*integer);
      if (!number) {
        std::cerr << "defaults: -int needs a decimal 64-bit integer\n";
        return int(ExitStatus::usage);
      }
      value = *number;
    } else if (text) {
      value = *text;
    } else if (hex) {
      auto bytes = tools::bytesFromHex(*hex);
      if (!bytes) {
        std::cerr << "defaults: -data needs an even number of hex digits\n";
        return int(ExitStatus::usage);
      }
      value = foundation::Data(*bytes);
    } else {
      auto bytes = readAll(*dataFile);
      if (!bytes) {
        std::cerr << "defaults: cannot read " << *dataFile << '\n';
        return int(ExitStatus::failure);
      }
      value = foundation::Data(*bytes);
    }
    status = tools::writeCommand(location, writeKey, value, std::cerr);
  }
  std::cout.flush();
  return int(status);
}

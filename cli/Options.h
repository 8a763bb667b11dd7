#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/Choices.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace cli {

struct CommandShape;

// One option or positional as declared, to state how it relates to others.
class Option {
 public:
  // The command line is refused without it.
  Option& required();
  // The command line is refused when both are given.
  Option& excludes(const Option& other);
  // This one is refused without `other`.
  Option& needs(const Option& other);
  // The word the help shows for its value (TEXT unless told): DIR, X.Y, INSTANT, #RRGGBB.
  Option& typeName(const std::string& name);
  // Whether the parsed command line gave it.
  bool given() const;

 private:
  friend class Options;
  explicit Option(CLI::Option* option) : option_(option) {}
  CLI::Option* option_;
};

// Declares the options of the program or of one of its commands, each bound to a field that the
// parse fills in. A field keeps what it held when its option is not given, and the help of a
// choice names that as the default. Every refusal is one line that names the option, echoes
// the value cut short and terminal-safe, and ends the program with the usage status.
class Options {
 public:
  // `--name VALUE`; an empty value is refused.
  Option text(const std::string& name, std::string& target, const std::string& help);
  Option text(const std::string& name, std::optional<std::string>& target, const std::string& help);
  // `--name`, no value.
  Option flag(const std::string& name, bool& target, const std::string& help);
  // `--name N`: a decimal whole number from `least` to `most`.
  Option number(const std::string& name, std::int64_t& target, std::int64_t least,
                std::int64_t most, const std::string& help);
  Option number(const std::string& name, int& target, int least, int most, const std::string& help);
  // `--name VALUE`, one of `choices`: the help says `what` and lists them, a value outside
  // them is refused with the nearest one.
  Option choice(const std::string& name, std::string& target, const Choices& choices,
                const std::string& typeName, const std::string& what);
  // Words without a dash, in the order declared; `required()` makes one compulsory.
  Option positional(const std::string& name, std::string& target, const std::string& help);
  Option positional(const std::string& name, std::optional<std::string>& target,
                    const std::string& help);
  // Every word left over: `check --merge A.json B.json ...`.
  Option positionals(const std::string& name, std::vector<std::string>& target,
                     const std::string& help);
  // A list positional whose words are taken as they are from the first one that `begins`, after
  // the positionals declared before it: dashes, brackets and braces included, none read as an
  // option. The words before that one come first in `target`.
  Option rest(const std::string& name, std::vector<std::string>& target,
              bool (*begins)(const std::string&), const std::string& help);

 private:
  friend class CommandLine;
  Options(CLI::App& app, CommandShape& shape) : app_(&app), shape_(&shape) {}
  CLI::App* app_;
  CommandShape* shape_;
};

}  // namespace cli

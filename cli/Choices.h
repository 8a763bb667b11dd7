#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/names/NameTable.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace cli {

// The values an option takes: the names of one table, and shorter names it accepts beside them.
// They make the option's help and its refusal of any other value, so the two never disagree
// with what the command reads.
class Choices {
 public:
  explicit Choices(std::vector<std::string> names, std::vector<std::string> aliases = {});

  template <names::NamedEnum E>
  static Choices of() {
    std::vector<std::string> names;
    for (const names::NameEntry<E>& entry : nameTable(E{})) names.emplace_back(entry.name);
    return Choices(std::move(names));
  }

  bool accepts(std::string_view text) const;
  const std::vector<std::string>& names() const { return names_; }
  // "fullColor, accented", and "; also small, medium" for the aliases.
  std::string listed() const;
  // One line on why `text` is refused: the nearest name when one is close, and all of them.
  std::string refusal(std::string_view text) const;

 private:
  std::vector<std::string> names_;
  std::vector<std::string> aliases_;
};

// Adds `--option VALUE` to `command`: its help says `what`, lists the choices and the default
// (the value `target` holds now); a value outside the choices fails the parse with the
// refusal, which the command line reports as bad usage.
CLI::Option* addChoiceOption(CLI::App& command, const std::string& option, std::string& target,
                             const Choices& choices, const std::string& valueName,
                             const std::string& what);

}  // namespace cli

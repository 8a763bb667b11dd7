#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/Command.h"
#include "platform/foundation/UserDefaults.h"

namespace tools {

// The program's own options, before or after the command.
struct Globals {
  std::optional<std::string> groups;  // else the environment's groups folder
};

// What a command needs of its group's suite before it can run.
struct SuiteNeed {
  foundation::UserDefaults::Use use = foundation::UserDefaults::Use::reading;
  // Whether a group without a suite is a failure; write and import make one.
  bool mustExist = true;
};

// What every command is given.
struct Context {
  Globals globals;
  SuiteNeed need;
  std::ostream& out;

  // The group's suite opened as the command needs it, or a cli::Failure saying why there is none.
  foundation::UserDefaults suite(const std::string& group) const;
  // One line on standard error about a command that still does what it was asked.
  void warn(const std::string& line) const;
};

using DefaultsCommand = cli::Command<Context, SuiteNeed>;

// The value under `key`, or a cli::Failure saying that the group has none.
foundation::UserDefaults::Value requiredValue(const foundation::UserDefaults& suite,
                                              const std::string& group, const std::string& key);

// GROUP, which every command takes first.
void declareGroup(cli::Options& options, std::string& group);

}  // namespace tools

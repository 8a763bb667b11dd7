#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Command.h"
#include "host/commands/Invocation.h"

namespace host {

// What a command needs before it runs, which the command line prepares.
struct CommandNeeds {
  // It reads the user's suite: when the suite is not there, the host says so once it is done.
  bool suite = false;
  // It draws: the drawing module is loaded while the extension starts.
  bool drawing = false;
  // It asks the extension's preview build, unless --extension names a bundle.
  bool previewBuild = false;
};

// What every command runs with: the global options and settings as the command line gave them.
struct HostContext {
  Invocation invocation;
  // Whether --extension named the bundle, which the preview build then does not replace.
  bool extensionNamed = false;
  // Whether the suite notice is due once the command is done (CommandNeeds::suite, unless the
  // command found it draws no widget of the suite).
  bool readsSuite = false;
  // The settings (their names in the settings table) the command line named before the command:
  // a recorded set is drawn again as its manifest says, and refuses any of them that say
  // otherwise.
  std::vector<std::string> givenSettings;

  // The invocation with the extension's preview build as its bundle, unless --extension named
  // one.
  Invocation previewBuild() const;
};

using HostCommand = cli::Command<HostContext, CommandNeeds>;

// The phone's settings a command line takes, each declared from its row of the settings table.
class SettingOptions {
 public:
  // Declares the rows named, in the table's order; the kind is the positional KIND.
  void declare(cli::Options& options, std::initializer_list<std::string_view> names);
  // Declares every row the command line takes before the command.
  void declareGlobal(cli::Options& options);
  // The option of the row `name`, to say how it relates to others.
  cli::Option& option(std::string_view name);

  // Reads what was given into `settings`; a UsageError names the option.
  void applyTo(PhoneSettings& settings) const;
  // The names of the rows given, in the table's order.
  std::vector<std::string> given() const;

 private:
  void declareRow(cli::Options& options, std::string_view name);

  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, bool, std::less<>> flags_;
  std::map<std::string, cli::Option, std::less<>> options_;
};

// --json, and --tree where a command prints trees.
struct OutputOptions {
  bool json = false;
  bool tree = false;

  void declare(cli::Options& options, bool withTree = false);
  OutputForm form() const;
};

}  // namespace host

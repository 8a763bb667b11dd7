// defaults: the main app's side of the shared settings suite.
#include <iostream>

#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "tools/CheckCommand.h"
#include "tools/Context.h"
#include "tools/DeleteCommand.h"
#include "tools/ExportCommand.h"
#include "tools/ImportCommand.h"
#include "tools/ReadCommand.h"
#include "tools/ReadTypeCommand.h"
#include "tools/WriteCommand.h"

namespace {

using tools::DefaultsCommand;
using Use = foundation::UserDefaults::Use;

constexpr tools::SuiteNeed kReads{Use::reading, true};
constexpr tools::SuiteNeed kChanges{Use::writing, true};
// Differs from kChanges in its second member: write makes the suite when there is none, so it
// cannot ask for one that exists, whereas delete does.
constexpr tools::SuiteNeed kMakes{Use::writing, false};

// Each row ties a command word to its struct, its help line and what it needs of the suite. A new
// command takes a row here and its header above.
constexpr DefaultsCommand kCommands[] = {
    DefaultsCommand::of<tools::ReadCommand>("read", "Print one key's value, or every key and value",
                                            kReads),
    DefaultsCommand::of<tools::ReadTypeCommand>("read-type", "Print the type of one key's value",
                                                kReads),
    DefaultsCommand::of<tools::WriteCommand>("write", "Store one value under a key", kMakes),
    DefaultsCommand::of<tools::DeleteCommand>("delete", "Remove one key, or every key of the group",
                                              kChanges),
    DefaultsCommand::of<tools::ExportCommand>("export", "Write the suite as an XML property list",
                                              kReads),
    DefaultsCommand::of<tools::ImportCommand>(
        "import", "Replace the suite by a property list (XML or binary)", kMakes),
    DefaultsCommand::of<tools::CheckCommand>("check", "Read the technique list as the widget does",
                                             kReads),
};

}  // namespace

int main(int argc, char** argv) {
  // Has to come before the first output. From here on std::cout has its own buffer, so output
  // through C stdio could appear out of order with it.
  std::ios::sync_with_stdio(false);
  tools::Globals globals;
  // TOVEL_VERSION has to be a string literal, as it is joined to the text before it at compile
  // time.
  cli::CommandLine line("defaults",
                        "Reads and writes the settings suite an application group shares.",
                        "defaults " TOVEL_VERSION);
  line.global().text("--groups", globals.groups,
                     "Folder of the groups' suites (else $APP_GROUPS_DIR)");
  // The context is made inside the callback, once the command is known, so that it carries that
  // command's needs. It refers to globals and std::cout for the length of one run, and the status
  // that comes back becomes the exit status of the process.
  return cli::runProgram(line, kCommands, argc, argv,
                         [&](const DefaultsCommand& command, const cli::Run<tools::Context>& run) {
                           tools::Context context{globals, command.needs, std::cout};
                           return run(context);
                         });
}

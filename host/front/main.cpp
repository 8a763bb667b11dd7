// widgethost: starts the widget extension, asks it what the phone asks and shows or draws what
// it answers. Its commands are the rows of host/commands/CommandTable.h.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "host/commands/CommandTable.h"
#include "host/extension/ExtensionGroups.h"
#include "host/output/StandardOutput.h"
#include "host/output/SuiteNotice.h"
#include "host/render/Drawing.h"
#include "host/support/HostError.h"
#include "host/support/HostFolder.h"
#include "host/support/PictureMemory.h"
#include "host/support/RunFooter.h"
#include "platform/foundation/GroupsDirectory.h"
#include "terminal/TerminalText.h"

namespace {

namespace fs = std::filesystem;

// How long the extension may take per request, in seconds; tests shorten it.
constexpr const char* kTimeLimitVariable = "WIDGETHOST_TIME_LIMIT";

std::chrono::milliseconds timeLimit() {
  const char* text = std::getenv(kTimeLimitVariable);
  if (!text) return std::chrono::milliseconds(10'000);
  char* end = nullptr;
  double seconds = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(seconds > 0) || seconds > 3600)
    throw host::UsageError(std::string(kTimeLimitVariable) + " is no number of seconds");
  return std::chrono::milliseconds(long(seconds * 1000));
}

// The options before the command.
struct Globals {
  std::optional<std::string> extension;
  std::optional<std::string> groups;
  host::SettingOptions settings;

  void declare(cli::Options& options) {
    options
        .text("--extension", extension,
              "The extension bundle folder (default: TovelWidgets.appex beside bin/)")
        .typeName("DIR");
    options.text("--groups", groups, "The application groups folder the extension reads")
        .typeName("DIR");
    settings.declareGlobal(options);
  }

  host::HostContext context(const host::CommandNeeds& needs) const {
    host::HostContext context;
    host::HostOptions& host = context.invocation.host;
    // The bundle built beside the host: <dir of widgethost>/../TovelWidgets.appex.
    host.extensionDirectory =
        extension ? fs::path(*extension) : host::hostFolder().parent_path() / "TovelWidgets.appex";
    // The extension reads the suite where the host would: --groups, else what the environment
    // names, so an inherited APP_GROUPS_DIR reaches it.
    host.groupsDirectory =
        groups ? std::optional<fs::path>(*groups) : foundation::groupsDirectory::fromEnvironment();
    host.timeLimit = timeLimit();
    settings.applyTo(context.invocation.settings);
    context.givenSettings = settings.given();
    context.extensionNamed = extension.has_value();
    context.readsSuite = needs.suite;
    return needs.previewBuild ? previewContext(context) : context;
  }

  static host::HostContext previewContext(host::HostContext context) {
    context.invocation = context.previewBuild();
    return context;
  }
};

// Runs the chosen row: with the drawing module loading beside the extension's start when it
// draws, and once it is done the run's footer and the suite notice, judged before the extension
// runs, which could make the suite.
cli::ExitStatus start(const Globals& globals, const host::HostCommand& command,
                      const cli::Run<host::HostContext>& run) {
  try {
    host::HostContext context = globals.context(command.needs);
    const auto notice = context.readsSuite
                            ? host::missingSuiteNotice(context.invocation.host.groupsDirectory)
                            : std::nullopt;
    std::optional<std::jthread> drawing;
    if (command.needs.drawing) {
      host::keepPictureMemory();
      drawing.emplace(&host::render::loadDrawing,
                      context.invocation.host.extensionDirectory / "Assets");
    }
    const cli::ExitStatus status = run(context);
    for (const std::string& line : host::footer::take())
      std::fprintf(stderr, "widgethost: %s\n", terminal::terminalSafe(line).c_str());
    if (notice && context.readsSuite)
      std::fprintf(stderr, "widgethost: %s\n", terminal::terminalSafe(*notice).c_str());
    host::requireOutputWritten();
    return status;
  } catch (const host::UsageError& error) {
    throw cli::UsageError(error.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::signal(SIGPIPE, SIG_IGN);
  host::extensionGroups::endOnSignals();
  Globals globals;
  cli::CommandLine line("widgethost",
                        "Starts the widget extension, asks it for its widgets and their entries, "
                        "and shows what it answers.",
                        "widgethost " TOVEL_VERSION);
  globals.declare(line.global());
  return cli::runProgram(
      line, host::hostCommands(), argc, argv,
      [&](const host::HostCommand& command, const cli::Run<host::HostContext>& run) {
        return start(globals, command, run);
      });
}

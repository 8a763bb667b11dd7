#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "host/Choices.h"
#include "host/ExtensionClient.h"
#include "host/ExtensionProcess.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/widgetkit/WidgetFamily.h"

namespace host {

// What every command shares: which extension to start and what it is to see.
struct GlobalOptions {
  std::filesystem::path extensionDirectory;
  std::optional<std::filesystem::path> groupsDirectory;
  foundation::OperatingSystemVersion os{18, 0, 0};
  std::optional<foundation::Date> now;  // none: the real clock
  std::string device;
  std::chrono::milliseconds timeLimit{10'000};
};

enum class OutputForm { text, json, tree };

struct EntriesOptions {
  EntryRequest request = EntryRequest::timeline;
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  OutputForm form = OutputForm::text;
};

// The executable inside an extension bundle folder.
std::filesystem::path extensionExecutable(const std::filesystem::path& bundle);
ExtensionLaunch launchFor(const GlobalOptions& options);

// "systemSmall", ... and the short "small", "medium", "large", "extraLarge".
std::optional<widgetkit::WidgetFamily> familyNamed(std::string_view text);
// The names `familyNamed` knows, for `--family`.
Choices familyChoices();

// The widget of `kind` that supports `family`; a UsageError naming what is wrong otherwise.
const WidgetInfo& requireWidget(const std::vector<WidgetInfo>& widgets, std::string_view kind,
                                widgetkit::WidgetFamily family);

// The commands; each prints its result on standard output. Failures are thrown as UsageError
// or HostError.
void listWidgets(const GlobalOptions& options, OutputForm form);
void showEntries(const GlobalOptions& options, const EntriesOptions& entries);

}  // namespace host

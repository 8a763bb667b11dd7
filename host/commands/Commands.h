#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "cli/Choices.h"
#include "host/extension/ExtensionClient.h"
#include "host/extension/ExtensionProcess.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/ui/ColorScheme.h"
#include "platform/ui/ContentSizeCategory.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace host {

// What every command shares: which extension to start and what it is to see.
struct GlobalOptions {
  std::filesystem::path extensionDirectory;
  std::optional<std::filesystem::path> groupsDirectory;
  foundation::OperatingSystemVersion os{18, 0, 0};
  std::optional<foundation::Date> now;  // none: the real clock
  std::string device;
  std::optional<std::uint64_t> seed;  // none: the extension's random source stays the system's
  bool readOnly = false;
  std::chrono::milliseconds timeLimit{10'000};
  // The phone's settings that change a widget.
  foundation::Locale locale = foundation::Locale::english();
  ui::ColorScheme appearance = ui::ColorScheme::light;
  ui::ContentSizeCategory textSize = ui::ContentSizeCategory::large;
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
cli::Choices familyChoices();

// The widget of `kind` that supports `family`; a UsageError naming what is wrong otherwise.
const WidgetInfo& requireWidget(const std::vector<WidgetInfo>& widgets, std::string_view kind,
                                widgetkit::WidgetFamily family);

// What the phone would show otherwise than the entries' views say, one text each, naming the
// entry by its date.
std::vector<std::string> warningsFor(std::span<const Entry> entries,
                                     foundation::OperatingSystemVersion os);
// Each as a "warning:" line on standard error.
void printWarnings(const std::vector<std::string>& warnings);

// The commands; each prints its result on standard output. Failures are thrown as UsageError
// or HostError.
void listWidgets(const GlobalOptions& options, OutputForm form);
void showEntries(const GlobalOptions& options, const EntriesOptions& entries);

}  // namespace host

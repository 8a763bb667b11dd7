/*
 * Lists an extension's widgets and shows the entries they return, and holds the lookups and
 * warnings that the drawing commands share. Both commands start a process from launchFor, ask it
 * through an ExtensionClient, finish it and only then print. Results go to standard output and
 * warnings to standard error, so the output can be piped on its own.
 */
#include "host/Commands.h"

#include <cstdio>

#include "host/ContainerBackgroundRule.h"
#include "host/HostError.h"
#include "host/Output.h"
#include "host/StandardOutput.h"
#include "host/TerminalText.h"

namespace host {
namespace {

void print(const std::string& text) {
  printOut(text);
}

std::string kinds(const std::vector<WidgetInfo>& widgets) {
  std::vector<std::string> names;
  for (const auto& widget : widgets) names.push_back(widget.kind);
  return joined(names, ", ");
}

}  // namespace

std::filesystem::path extensionExecutable(const std::filesystem::path& bundle) {
  return bundle / "TovelWidgetsExtension";
}

// The fields are filled by position, so their order must stay that of ExtensionLaunch. The
// simulated time is not among them: it goes with each request for entries.
ExtensionLaunch launchFor(const GlobalOptions& options) {
  return ExtensionLaunch{extensionExecutable(options.extensionDirectory),
                         options.os,
                         options.groupsDirectory,
                         options.timeLimit,
                         options.seed,
                         options.readOnly,
                         options.locale.identifier()};
}

// Full names are tried first, then the four short ones: "medium" gives systemMedium. Other text
// gives nullopt, and the caller decides how to refuse it.
std::optional<widgetkit::WidgetFamily> familyNamed(std::string_view text) {
  if (auto family = widgetkit::widgetFamilyNamed(text)) return family;
  if (text == "small") return widgetkit::WidgetFamily::systemSmall;
  if (text == "medium") return widgetkit::WidgetFamily::systemMedium;
  if (text == "large") return widgetkit::WidgetFamily::systemLarge;
  if (text == "extraLarge") return widgetkit::WidgetFamily::systemExtraLarge;
  return std::nullopt;
}

// The first widget of the kind decides: if it lacks the family, the search stops with an error.
// The result refers into `widgets`, so a caller that passes a temporary list must copy it, as
// showEntries does.
const WidgetInfo& requireWidget(const std::vector<WidgetInfo>& widgets, std::string_view kind,
                                widgetkit::WidgetFamily family) {
  for (const auto& widget : widgets) {
    if (widget.kind != kind) continue;
    if (!widget.supports(family))
      throw UsageError(widget.kind + " does not support the family " +
                       std::string(widgetkit::name(family)));
    return widget;
  }
  throw UsageError("no widget of kind \"" + std::string(kind) + "\" (the bundle has " +
                   kinds(widgets) + ")");
}

std::vector<std::string> warningsFor(std::span<const Entry> entries,
                                     foundation::OperatingSystemVersion os) {
  std::vector<std::string> warnings;
  for (const Entry& entry : entries)
    if (auto warning = containerBackgroundWarning(entry.view, os))
      warnings.push_back("the entry of " + entry.date.iso8601() + ": " + *warning);
  return warnings;
}

void printWarnings(const std::vector<std::string>& warnings) {
  for (const auto& warning : warnings)
    std::fprintf(stderr, "warning: %s\n", terminalSafe(warning).c_str());
}

void listWidgets(const GlobalOptions& options, OutputForm form) {
  ExtensionProcess process(launchFor(options));
  ExtensionClient client(process);
  auto widgets = client.widgets();
  process.finish();
  print(form == OutputForm::json ? widgetsJSON(widgets) : widgetsText(widgets));
}

void showEntries(const GlobalOptions& options, const EntriesOptions& asked) {
  ExtensionProcess process(launchFor(options));
  ExtensionClient client(process);
  const WidgetInfo widget = requireWidget(client.widgets(), asked.kind, asked.family);
  // The warnings start empty because they are worked out from the response that this same
  // initializer fetches.
  EntriesReport report{widget.kind,
                       asked.family,
                       asked.request,
                       options.os,
                       client.entries(asked.request, widget.kind, asked.family, options.now),
                       {}};
  process.finish();
  report.warnings = warningsFor(report.response.entries, options.os);
  // For JSON the warnings are not printed here; they reach entriesJSON inside the report.
  if (asked.form != OutputForm::json) printWarnings(report.warnings);
  switch (asked.form) {
    case OutputForm::json:
      return print(entriesJSON(report));
    case OutputForm::tree:
      return print(entriesTree(report));
    case OutputForm::text:
      return print(entriesText(report));
  }
}

}  // namespace host

/*
 * Turns the global options into a running extension, asks it through a client and prints what it
 * answers. Both commands take the same path: launchFor describes the process, ExtensionClient
 * sends the requests, finish ends the process, and only then is the result printed. The helpers
 * for family names, widget lookup and warnings hold no state.
 */
#include "host/commands/Commands.h"
#include "terminal/Joined.h"

#include <cstdio>
#include <utility>

#include "cli/Nearest.h"
#include "host/output/Output.h"
#include "host/output/Progress.h"
#include "host/output/StandardOutput.h"
#include "host/rules/ContainerBackgroundRule.h"
#include "host/support/HostError.h"
#include "terminal/TerminalText.h"

namespace host {
namespace {

// The home-screen families, as people say them.
constexpr std::pair<std::string_view, widgetkit::WidgetFamily> kShortFamilyNames[] = {
    {"small", widgetkit::WidgetFamily::systemSmall},
    {"medium", widgetkit::WidgetFamily::systemMedium},
    {"large", widgetkit::WidgetFamily::systemLarge},
    {"extraLarge", widgetkit::WidgetFamily::systemExtraLarge},
};

void print(const std::string& text) {
  printOut(text);
}

std::string kinds(const std::vector<WidgetInfo>& widgets) {
  std::vector<std::string> names;
  for (const auto& widget : widgets) names.push_back(widget.kind);
  return terminal::joined(names, ", ");
}

std::string familyNames(const WidgetInfo& widget) {
  std::vector<std::string> names;
  for (auto family : widget.families) names.emplace_back(widgetkit::name(family));
  return terminal::joined(names, ", ");
}

}  // namespace

// Only joins the path; whether the file exists is not checked here.
std::filesystem::path extensionExecutable(const std::filesystem::path& bundle) {
  return bundle / "TovelWidgetsExtension";
}

// The values are matched to ExtensionLaunch's fields by position, so a field added or moved there
// must be added or moved here too. The clock is not part of the launch: showEntries passes
// options.now with its request.
ExtensionLaunch launchFor(const GlobalOptions& options) {
  return ExtensionLaunch{extensionExecutable(options.extensionDirectory),
                         options.os,
                         options.groupsDirectory,
                         options.timeLimit,
                         options.seed,
                         options.readOnly,
                         options.locale.identifier()};
}

// The full names are tried first, then the short ones, which must match exactly: "small" gives
// systemSmall, while "Small" matches no short name.
std::optional<widgetkit::WidgetFamily> familyNamed(std::string_view text) {
  if (auto family = widgetkit::widgetFamilyNamed(text)) return family;
  for (const auto& [shortName, family] : kShortFamilyNames)
    if (text == shortName) return family;
  return std::nullopt;
}

cli::Choices familyChoices() {
  std::vector<std::string> names, aliases;
  // Raw values are walked up from 0 until one has no family, so a family numbered after a gap
  // would not be listed.
  for (int raw = 0; auto family = widgetkit::widgetFamily(raw); ++raw)
    names.emplace_back(widgetkit::name(*family));
  for (const auto& entry : kShortFamilyNames) aliases.emplace_back(entry.first);
  return cli::Choices(std::move(names), std::move(aliases));
}

// The reference points into `widgets`, so it is valid only as long as that vector is. The kind is
// checked before the family so that the error names the actual cause. The first widget of a kind
// decides: if it lacks the family, a later one of the same kind is not looked at.
const WidgetInfo& requireWidget(const std::vector<WidgetInfo>& widgets, std::string_view kind,
                                widgetkit::WidgetFamily family) {
  for (const auto& widget : widgets) {
    if (widget.kind != kind) continue;
    if (!widget.supports(family))
      throw UsageError(widget.kind + " does not support the family " +
                       std::string(widgetkit::name(family)) + " (it supports " +
                       familyNames(widget) + ")");
    return widget;
  }
  std::vector<std::string> names;
  for (const auto& widget : widgets) names.push_back(widget.kind);
  // Stays empty when no kind is near enough, and the message then goes straight on to the kinds
  // the bundle has.
  std::string guess;
  if (auto nearest = cli::nearestName(kind, names)) guess = "; did you mean \"" + *nearest + "\"?";
  throw UsageError("no widget of kind \"" + std::string(kind) + "\"" + guess + " (the bundle has " +
                   kinds(widgets) + ")");
}

// Entries without a warning add nothing, so the result can be shorter than `entries` and its
// indexes do not match theirs. Hence the date in each text.
std::vector<std::string> warningsFor(std::span<const Entry> entries,
                                     foundation::OperatingSystemVersion os) {
  std::vector<std::string> warnings;
  for (const Entry& entry : entries)
    if (auto warning = containerBackgroundWarning(entry.view, os))
      warnings.push_back("the entry of " + entry.date.iso8601() + ": " + *warning);
  return warnings;
}

void printWarnings(const std::vector<std::string>& warnings) {
  // All the lines go out in one besideProgress call. terminalSafe is applied only to what is
  // printed; the caller's strings stay as they are.
  besideProgress([&] {
    for (const auto& warning : warnings)
      std::fprintf(stderr, "warning: %s\n", terminal::terminalSafe(warning).c_str());
  });
}

void listWidgets(const GlobalOptions& options, OutputForm form) {
  ExtensionProcess process(launchFor(options));
  ExtensionClient client(process);
  auto widgets = client.widgets();
  // Finished before anything is printed, so a failure thrown here leaves standard output empty.
  process.finish();
  print(form == OutputForm::json ? widgetsJSON(widgets) : widgetsText(widgets));
}

void showEntries(const GlobalOptions& options, const EntriesOptions& asked) {
  ExtensionProcess process(launchFor(options));
  ExtensionClient client(process);
  // A copy, not a reference: the list passed in may be a temporary that is gone after this
  // statement, and the widget is still needed below.
  const WidgetInfo widget = requireWidget(client.widgets(), asked.kind, asked.family);
  EntriesReport report{widget.kind,
                       asked.family,
                       asked.request,
                       options.os,
                       client.entries(asked.request, widget.kind, asked.family, options.now),
                       {}};
  process.finish();
  report.warnings = warningsFor(report.response.entries, options.os);
  // The JSON form prints no warning lines, but the report it is made from carries the warnings in
  // every form.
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

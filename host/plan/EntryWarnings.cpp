/*
 * Checks each entry's view against the container background rule for the OS and words what it
 * finds. entryWarnings does this for one entry and makes two versions of each text: a longer one
 * to print and the short one to return.
 */
#include "host/plan/EntryWarnings.h"

#include <cstdio>

#include "host/output/Progress.h"
#include "host/rules/ContainerBackgroundRule.h"
#include "terminal/TerminalText.h"

namespace host {

std::vector<std::string> warningsFor(std::span<const Entry> entries,
                                     foundation::OperatingSystemVersion os) {
  std::vector<std::string> warnings;
  for (const Entry& entry : entries)
    if (auto warning = containerBackgroundWarning(entry.view, os))
      warnings.push_back("the entry of " + entry.date.iso8601() + ": " + *warning);
  return warnings;
}

void printWarnings(const std::vector<std::string>& warnings) {
  // One call around the whole loop, so the progress line is taken away and drawn again once, not
  // for each warning.
  besideProgress([&] {
    for (const auto& warning : warnings)
      std::fprintf(stderr, "warning: %s\n", terminal::terminalSafe(warning).c_str());
  });
}

std::vector<std::string> entryWarnings(const Entry& entry, const PhoneSettings& settings) {
  // A span over the single entry, with no copy made.
  std::vector<std::string> warnings = warningsFor(std::span(&entry, 1), settings.os);
  std::vector<std::string> named;
  for (const auto& warning : warnings)
    named.push_back(settings.kind + " " + std::string(widgetkit::name(settings.family)) +
                    " on OS " + settings.os.text() + ", " + warning);
  printWarnings(named);
  return warnings;
}

}  // namespace host

/*
 * Checks the widget asked for, fetches its entries through an ExtensionPool and prints them in the
 * form chosen.
 */
#include "host/commands/EntriesCommand.h"

#include "host/extension/ExtensionPool.h"
#include "host/output/Output.h"
#include "host/output/StandardOutput.h"
#include "host/plan/EntryWarnings.h"

namespace host {

void showEntries(const Invocation& invocation) {
  const PhoneSettings& settings = invocation.settings;
  ExtensionPool pool(invocation.host);
  // Called only for the UsageError it throws, so that a wrong kind or family is reported before
  // entries are asked for.
  requireWidget(pool.widgets(settings), settings.kind, settings.family);
  EntriesReport report{settings, pool.entries(settings), {}};
  pool.finish();
  // Worked out from the entries already received, so the pool can be finished first.
  report.warnings = warningsFor(report.response.entries, settings.os);
  if (!invocation.json()) printWarnings(report.warnings);
  switch (invocation.form) {
    case OutputForm::json:
      return printOut(entriesJSON(report));
    case OutputForm::tree:
      return printOut(entriesTree(report));
    case OutputForm::text:
      return printOut(entriesText(report));
  }
}

}  // namespace host

#include "host/commands/EntriesCommand.h"

#include "host/extension/ExtensionPool.h"
#include "host/output/Output.h"
#include "host/output/StandardOutput.h"
#include "host/plan/EntryWarnings.h"
#include "host/support/HostError.h"

namespace host {

namespace {

// The entries the settings ask for, asked straight away: the extension refuses a kind it does
// not have and a family the widget does not offer, and only then is the list of widgets asked
// for, to say what is wrong with the nearest kind and the families there are.
EntriesResponse entriesOfListedWidget(ExtensionPool& pool, const PhoneSettings& settings) {
  try {
    return pool.entries(settings);
  } catch (const HostError&) {
    requireWidget(pool.widgets(settings), settings.kind, settings.family);
    throw;
  }
}

}  // namespace

void showEntries(const Invocation& invocation) {
  const PhoneSettings& settings = invocation.settings;
  ExtensionPool pool(invocation.host);
  EntriesReport report{settings, entriesOfListedWidget(pool, settings), {}};
  pool.finish();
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

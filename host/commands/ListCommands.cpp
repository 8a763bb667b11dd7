/*
 * Lists what the extension declares: each function asks a pool for its widgets or previews,
 * finishes the pool and only then prints, so a failure on the way leaves no half-printed list.
 */
#include "host/commands/ListCommands.h"

#include "host/extension/ExtensionPool.h"
#include "host/output/Output.h"
#include "host/output/PreviewOutput.h"
#include "host/output/StandardOutput.h"

namespace host {

void listWidgets(const Invocation& invocation) {
  ExtensionPool pool(invocation.host);
  auto widgets = pool.widgets(invocation.settings);
  pool.finish();
  printOut(invocation.json() ? widgetsJSON(widgets) : widgetsText(widgets));
}

void listPreviews(const Invocation& invocation) {
  ExtensionPool pool(invocation.host);
  auto previews = pool.previews(invocation.settings);
  pool.finish();
  printOut(invocation.json() ? previewsJSON(previews) : previewsText(previews));
}

}  // namespace host

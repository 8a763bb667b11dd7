/*
 * Lists an extension's previews, or draws one entry of one preview. Both start an extension
 * process, ask it through a client and finish it before any output. The render path checks its
 * arguments in stages: what needs no extension first, then the name and family, then the entry
 * number against the entries received.
 */
#include "host/commands/Previews.h"
#include "terminal/Joined.h"

#include <cstdio>

#include "host/output/Output.h"
#include "host/output/PreviewOutput.h"
#include "host/render/Drawing.h"
#include "host/support/HostError.h"

namespace host {
namespace {

void print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

void listPreviews(const GlobalOptions& options, OutputForm form) {
  ExtensionProcess process(launchFor(options));
  ExtensionClient client(process);
  auto previews = client.previews();
  process.finish();
  print(form == OutputForm::json ? previewsJSON(previews) : previewsText(previews));
}

void renderPreview(const GlobalOptions& options, const PreviewRenderOptions& asked,
                   OutputForm form) {
  // Checked before the process is launched, so a refused mode costs no start of the extension.
  if (asked.mode == RenderMode::accented && !hasAccentedMode(options.os))
    throw UsageError("--mode accented: OS " + options.os.text() +
                     " has no accented home screen (it exists from 18.0 on)");
  if (asked.entry < 1) throw UsageError("--entry: an entry number from 1 on");
  ExtensionProcess process(launchFor(options));
  ExtensionClient client(process);
  const PreviewInfo preview = requirePreview(client.previews(), asked.name, asked.family);
  deviceFor(options);  // refuse an unknown device before asking for entries
  EntriesResponse response = client.previewEntries(preview.name, asked.family, options.now);
  process.finish();
  if (response.entries.empty())
    throw HostError("the preview " + preview.name + " has no entry to draw");
  // Entries count from 1: with 3 entries, 3 takes index 2 and 4 is refused. The check for 0 above
  // keeps the subtraction below from wrapping.
  if (asked.entry > response.entries.size())
    throw UsageError("--entry " + std::to_string(asked.entry) + ": the preview " + preview.name +
                     " has " + std::to_string(response.entries.size()) + " entries in " +
                     std::string(widgetkit::name(asked.family)));
  RenderOptions drawing{preview.name, asked.family, EntryRequest::timeline, asked.mode, asked.out};
  drawing.tint = asked.tint;
  drawEntry(options, asWidget(preview), response.entries[asked.entry - 1], response.standardOutput,
            drawing, form);
}

}  // namespace host

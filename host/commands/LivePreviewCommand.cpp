/*
 * Declares the live page's options and hands them to livePreview.
 */
#include "host/commands/LivePreviewCommand.h"

#include "host/preview/LivePreview.h"

namespace host {

void LivePreviewCommand::declare(cli::Options& options) {
  options.number("--port", port, 0, 65535, "The port to listen on (default 0: any free one)");
  options.flag("--writable", writable,
               "Let the extension write the suite, so its counter moves as on the phone "
               "(default: read-only)");
}

cli::ExitStatus LivePreviewCommand::run(HostContext& context) const {
  // The page runs with the command's own host and settings; the preview build supplies only its
  // extension directory. Success is returned once livePreview comes back.
  preview::livePreview(
      context.invocation.host, context.invocation.settings,
      preview::LivePreviewOptions{port, writable, context.previewBuild().host.extensionDirectory});
  return cli::ExitStatus::success;
}

}  // namespace host

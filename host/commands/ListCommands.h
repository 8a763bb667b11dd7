#pragma once

#include "host/commands/HostCommand.h"
#include "host/commands/Invocation.h"

namespace host {

// `widgethost widgets` and `widgethost previews`: what the bundle (or its preview build)
// declares, as lines for people or as JSON.
void listWidgets(const Invocation& invocation);
void listPreviews(const Invocation& invocation);

// The rows of both.
struct WidgetsCommand {
  OutputOptions output;
  void declare(cli::Options& options);
  cli::ExitStatus run(HostContext& context) const;
};

struct PreviewsCommand {
  OutputOptions output;
  void declare(cli::Options& options);
  cli::ExitStatus run(HostContext& context) const;
};

}  // namespace host

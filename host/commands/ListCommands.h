#pragma once

#include "host/commands/HostCommand.h"
#include "host/commands/Invocation.h"

namespace host {

// `widgethost widgets` and `widgethost previews`: what the bundle (or its preview build)
// declares, as lines for people or as JSON.
void listWidgets(const Invocation& invocation);
void listPreviews(const Invocation& invocation);

// The row of a command that lists something, as lines or with --json as JSON.
template <void (*list)(const Invocation&)>
struct ListingCommand {
  OutputOptions output;

  void declare(cli::Options& options) { output.declare(options); }
  cli::ExitStatus run(HostContext& context) const {
    Invocation invocation = context.invocation;
    invocation.form = output.form();
    list(invocation);
    return cli::ExitStatus::success;
  }
};

}  // namespace host

#pragma once

#include "host/commands/HostCommand.h"
#include "host/commands/Invocation.h"

namespace host {

// `widgethost placeholder|snapshot|timeline KIND`: the entries the widget answers the settings'
// request with, as text, a tree of each view, or JSON; the phone's rule warnings on standard
// error too.
void showEntries(const Invocation& invocation);

// The row of each request's command.
template <EntryRequest kRequest>
struct EntriesCommand {
  SettingOptions settings;
  OutputOptions output;

  void declare(cli::Options& options) {
    settings.declare(options, {"kind", "family"});
    settings.option("kind").required();
    output.declare(options, true);
  }
  cli::ExitStatus run(HostContext& context) const {
    Invocation invocation = context.invocation;
    settings.applyTo(invocation.settings);
    invocation.settings.request = kRequest;
    invocation.form = output.form();
    showEntries(invocation);
    return cli::ExitStatus::success;
  }
};

}  // namespace host

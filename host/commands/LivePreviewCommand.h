#pragma once

#include "host/commands/HostCommand.h"

namespace host {

// `widgethost preview`: the live page (host/preview), served until Ctrl-C.
struct LivePreviewCommand {
  int port = 0;
  bool writable = false;

  void declare(cli::Options& options);
  cli::ExitStatus run(HostContext& context) const;
};

}  // namespace host

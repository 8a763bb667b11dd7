#pragma once

#include "host/Commands.h"

namespace host::preview {

struct LivePreviewOptions {
  int port = 0;  // 0: any free one
};

// `widgethost preview`: serves the live page on 127.0.0.1, prints its address, and runs until
// SIGINT or SIGTERM. The suite is only ever read (see SuiteCopy).
void livePreview(const GlobalOptions& options, const LivePreviewOptions& preview);

}  // namespace host::preview

#pragma once

#include <filesystem>

#include "host/extension/HostOptions.h"
#include "host/settings/PhoneSettings.h"

namespace host::preview {

struct LivePreviewOptions {
  int port = 0;  // 0: any free one
  // The extension may write the suite (its counter moves as on the phone); by default it sees
  // the suite read-only.
  bool writable = false;
  // The bundle whose previews declared in code the page shows beside the widgets: the preview
  // build, or the bundle --extension names.
  std::filesystem::path previewBundle;
};

// `widgethost preview`: serves the live page on 127.0.0.1, prints its address, and runs until
// SIGINT, SIGTERM or SIGHUP. Unless asked for a writable suite, nothing the extension writes is
// kept.
void livePreview(const HostOptions& host, const PhoneSettings& settings,
                 const LivePreviewOptions& preview);

}  // namespace host::preview

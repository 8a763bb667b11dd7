// The live preview as a module of its own, loaded from beside the host only by `widgethost
// preview`: the other commands start without libsoup and GLib. Host and module come from one
// build, so the option types on either side are the same; errors cross as a status and a reason,
// since the host catches no exception type of the module's own copy of the code.
#include <exception>
#include <string>

#include "host/preview/LivePreview.h"
#include "host/preview/LivePreviewModule.h"
#include "host/support/HostError.h"

extern "C" __attribute__((visibility("default"))) int widgethostLivePreview(
    const host::HostOptions* host, const host::PhoneSettings* settings,
    const host::preview::LivePreviewOptions* preview, std::string* reason) {
  try {
    host::preview::livePreview(*host, *settings, *preview);
    return host::preview::kPreviewServed;
  } catch (const host::UsageError& error) {
    *reason = error.what();
    return host::preview::kPreviewBadUsage;
  } catch (const std::exception& error) {
    *reason = error.what();
    return host::preview::kPreviewFailed;
  }
}

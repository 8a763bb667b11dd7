// The host's side of the live preview module: livePreview as the host calls it, forwarded to
// the module beside the host.
#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "host/preview/LivePreview.h"
#include "host/preview/LivePreviewModule.h"
#include "host/support/HostError.h"
#include "host/support/HostFolder.h"

namespace host::preview {
namespace {

namespace fs = std::filesystem;

fs::path moduleBesideHost() {
  return hostFolder() / kLivePreviewModuleFile;
}

LivePreviewEntry loadedEntry() {
  const fs::path file = moduleBesideHost();
  // Kept for the life of the process: the preview runs until the host exits.
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw HostError("cannot load the live preview: " + std::string(::dlerror()));
  auto entry = reinterpret_cast<LivePreviewEntry>(::dlsym(handle, kLivePreviewSymbol));
  if (!entry) throw HostError(file.string() + " is no live preview module");
  return entry;
}

}  // namespace

void livePreview(const HostOptions& host, const PhoneSettings& settings,
                 const LivePreviewOptions& preview) {
  std::string reason;
  switch (loadedEntry()(&host, &settings, &preview, &reason)) {
    case kPreviewServed:
      return;
    case kPreviewBadUsage:
      throw UsageError(reason);
    default:
      throw HostError(reason);
  }
}

}  // namespace host::preview

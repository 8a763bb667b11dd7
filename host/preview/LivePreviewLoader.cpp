// The host's side of the live preview module: livePreview as the host calls it, forwarded to
// the module beside the host.
#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "host/preview/LivePreview.h"
#include "host/preview/LivePreviewModule.h"
#include "host/support/HostError.h"

namespace host::preview {
namespace {

namespace fs = std::filesystem;

fs::path moduleBesideHost() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return fs::path(kLivePreviewModuleFile);
  return self.parent_path() / kLivePreviewModuleFile;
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

void livePreview(const GlobalOptions& options, const LivePreviewOptions& preview) {
  std::string reason;
  switch (loadedEntry()(&options, &preview, &reason)) {
    case kPreviewServed:
      return;
    case kPreviewBadUsage:
      throw UsageError(reason);
    default:
      throw HostError(reason);
  }
}

}  // namespace host::preview

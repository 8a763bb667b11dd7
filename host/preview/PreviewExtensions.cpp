#include "host/preview/PreviewExtensions.h"

namespace host::preview {

ExtensionPool& PreviewExtensions::pool() {
  if (!pool_) pool_ = std::make_unique<ExtensionPool>(host_);
  return *pool_;
}

// The processes are killed and reaped: what an extension about to be replaced says no longer
// matters.
void PreviewExtensions::restart() {
  pool_.reset();
}

void PreviewExtensions::trim() {
  if (pool_ && pool_->processes() > kMaximumProcesses) restart();
}

}  // namespace host::preview

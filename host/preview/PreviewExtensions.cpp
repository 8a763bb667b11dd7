#include "host/preview/PreviewExtensions.h"

namespace host::preview {

ExtensionPool& PreviewExtensions::poolFor(const GlobalOptions& options) {
  if (!pool_ || locale_ != options.locale.identifier()) {
    pool_.reset();
    pool_ = std::make_unique<ExtensionPool>(launchFor(options));
    locale_ = options.locale.identifier();
  }
  return *pool_;
}

// The processes are killed and reaped: what an extension about to be replaced says no longer
// matters.
void PreviewExtensions::restart() {
  pool_.reset();
}

}  // namespace host::preview

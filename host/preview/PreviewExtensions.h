#pragma once

#include <memory>
#include <string>

#include "host/commands/Commands.h"
#include "host/extension/ExtensionPool.h"

namespace host::preview {

// The long-lived extension the preview draws with: its processes serve frame after frame. The
// locale, like the OS, is fixed for a process's life, so a frame in another locale starts the
// pool afresh.
class PreviewExtensions {
 public:
  // The pool that launches the extension as `options` say.
  ExtensionPool& poolFor(const GlobalOptions& options);
  // Ends every process, so the next frame starts the bundle's executable as it is now.
  void restart();

 private:
  std::string locale_;
  std::unique_ptr<ExtensionPool> pool_;
};

}  // namespace host::preview

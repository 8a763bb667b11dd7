#pragma once

#include <memory>

#include "host/extension/ExtensionPool.h"

namespace host::preview {

// The long-lived extension the preview draws with: its processes serve frame after frame, one
// for each OS and locale the page asks for.
class PreviewExtensions {
 public:
  explicit PreviewExtensions(HostOptions host) : host_(std::move(host)) {}

  ExtensionPool& pool();
  // Ends every process, so the next frame starts the bundle's executable as it is now.
  void restart();

 private:
  HostOptions host_;
  std::unique_ptr<ExtensionPool> pool_;
};

}  // namespace host::preview

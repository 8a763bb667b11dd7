#pragma once

#include <memory>

#include "host/extension/ExtensionPool.h"

namespace host::preview {

// The long-lived extension the preview draws with: its processes serve frame after frame, one
// for each OS, locale and seed the page asks for.
class PreviewExtensions {
 public:
  // More than the most a frame and its variants ask for at once.
  static constexpr std::size_t kMaximumProcesses = 24;

  explicit PreviewExtensions(HostOptions host) : host_(std::move(host)) {}

  const HostOptions& host() const { return host_; }
  ExtensionPool& pool();
  // Ends every process, so the next frame starts the bundle's executable as it is now.
  void restart();
  // Ends every process once more than kMaximumProcesses run: each new pick and each locale the
  // page tries starts one, which would otherwise stay for the preview's life.
  void trim();

 private:
  HostOptions host_;
  std::unique_ptr<ExtensionPool> pool_;
};

}  // namespace host::preview

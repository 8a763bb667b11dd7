#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace host::preview {

struct Changes {
  bool suite = false;
  bool extension = false;
};

// Watches the groups folder's suites and the extension bundles on the GLib main loop. Changes
// come in bursts (a write touches the database and its log; a build rewrites the executable
// in pieces), so what comes in the moment after a first change is reported with it, once.
class ChangeWatcher {
 public:
  ChangeWatcher(std::optional<std::filesystem::path> groups,
                const std::vector<std::filesystem::path>& bundles,
                std::function<void(Changes)> changed);
  ~ChangeWatcher();
  ChangeWatcher(const ChangeWatcher&) = delete;
  ChangeWatcher& operator=(const ChangeWatcher&) = delete;

 private:
  struct Monitors;
  std::unique_ptr<Monitors> monitors_;
};

}  // namespace host::preview

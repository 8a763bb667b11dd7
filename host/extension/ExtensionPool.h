#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "host/extension/ExtensionClient.h"
#include "host/extension/ExtensionProcess.h"

namespace host {

// The extension as the phone keeps it: one process per OS version asked (the version is fixed
// for a process's life), started by its first request and serving every later one, so a command
// that asks many times pays for one start. A request that fails (the extension crashed, hung or
// broke the protocol) throws its HostError as a lone process would, and ends that process; the
// next request for that OS starts a new one.
class ExtensionPool {
 public:
  // Each process is launched as `launch` says, with the OS version of its requests.
  explicit ExtensionPool(ExtensionLaunch launch);
  ~ExtensionPool();
  ExtensionPool(const ExtensionPool&) = delete;
  ExtensionPool& operator=(const ExtensionPool&) = delete;

  std::vector<WidgetInfo> widgets(foundation::OperatingSystemVersion os);
  EntriesResponse entries(foundation::OperatingSystemVersion os, EntryRequest request,
                          std::string_view kind, widgetkit::WidgetFamily family,
                          std::optional<foundation::Date> now);

  // Ends every process, each within the time limit; a HostError for the first that fails to end
  // cleanly.
  void finish();

 private:
  struct Session {
    std::unique_ptr<ExtensionProcess> process;
    std::unique_ptr<ExtensionClient> client;
  };

  ExtensionClient& client(foundation::OperatingSystemVersion os);
  template <class Request>
  auto ask(foundation::OperatingSystemVersion os, const Request& request);

  ExtensionLaunch launch_;
  std::map<foundation::OperatingSystemVersion, Session> sessions_;
};

}  // namespace host

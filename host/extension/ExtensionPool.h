#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "host/extension/ExtensionClient.h"
#include "host/extension/ExtensionProcess.h"
#include "host/extension/HostOptions.h"
#include "host/extension/WidgetSource.h"
#include "host/settings/PhoneSettings.h"

namespace host {

// The extension as the phone keeps it: one process for each launch a request's settings ask for
// (its OS, locale, seed and read-only suite are fixed for a process's life), started by its
// first request and serving every later one, so a command that asks many times pays for one
// start. A request that fails (the extension crashed, hung or broke the protocol) throws its
// HostError as a lone process would, and ends that process; the next request with those
// settings starts a new one. Requests of different launches may come from different threads at
// once; one launch's requests come from one thread at a time.
class ExtensionPool {
 public:
  explicit ExtensionPool(HostOptions host);
  ~ExtensionPool();
  ExtensionPool(const ExtensionPool&) = delete;
  ExtensionPool& operator=(const ExtensionPool&) = delete;

  // The widgets of `source`; for previews, one for each preview (PreviewBuild.h asWidget), and a
  // HostError when the extension declares none.
  std::vector<WidgetInfo> widgets(const PhoneSettings& settings,
                                  WidgetSource source = WidgetSource::widgets);
  // What the settings' kind answers in their family: a widget's entries of their request under
  // their clock, a preview's own; with what the request cost the extension.
  EntriesResponse entries(const PhoneSettings& settings,
                          WidgetSource source = WidgetSource::widgets);
  std::vector<PreviewInfo> previews(const PhoneSettings& settings);

  // Ends every process, each within the time limit; a HostError for the first that fails to end
  // cleanly.
  void finish();
  // How many processes are running: one for each launch asked for since.
  std::size_t processes();

 private:
  using LaunchKey = std::tuple<foundation::OperatingSystemVersion, std::string,
                               std::optional<std::uint64_t>, bool>;
  struct Session {
    std::unique_ptr<ExtensionProcess> process;
    std::unique_ptr<ExtensionClient> client;
  };

  static LaunchKey keyOf(const PhoneSettings& settings);
  Session& session(const PhoneSettings& settings);
  template <class Request>
  auto ask(const PhoneSettings& settings, const Request& request);

  HostOptions host_;
  std::mutex mutex_;  // guards the map, not the sessions in it
  std::map<LaunchKey, Session> sessions_;
};

}  // namespace host

#include "host/extension/ExtensionPool.h"

#include "host/support/HostError.h"

namespace host {

ExtensionPool::ExtensionPool(ExtensionLaunch launch) : launch_(std::move(launch)) {}

// A process still running is killed and reaped by its own destructor.
ExtensionPool::~ExtensionPool() = default;

ExtensionClient& ExtensionPool::client(foundation::OperatingSystemVersion os) {
  Session& session = sessions_[os];
  if (!session.process) {
    ExtensionLaunch launch = launch_;
    launch.os = os;
    session.process = std::make_unique<ExtensionProcess>(launch);
    session.client = std::make_unique<ExtensionClient>(*session.process);
  }
  return *session.client;
}

template <class Request>
auto ExtensionPool::ask(foundation::OperatingSystemVersion os, const Request& request) {
  try {
    return request(client(os));
  } catch (const HostError&) {
    // What the process would answer next is unknown: the next request starts afresh.
    sessions_.erase(os);
    throw;
  }
}

std::vector<WidgetInfo> ExtensionPool::widgets(foundation::OperatingSystemVersion os) {
  return ask(os, [](ExtensionClient& client) { return client.widgets(); });
}

EntriesResponse ExtensionPool::entries(foundation::OperatingSystemVersion os, EntryRequest request,
                                       std::string_view kind, widgetkit::WidgetFamily family,
                                       std::optional<foundation::Date> now) {
  return ask(os,
             [&](ExtensionClient& client) { return client.entries(request, kind, family, now); });
}

void ExtensionPool::finish() {
  auto sessions = std::move(sessions_);
  sessions_.clear();
  for (auto& [os, session] : sessions) {
    session.client.reset();
    session.process->finish();
  }
}

}  // namespace host

#include "host/extension/ExtensionPool.h"

#include <algorithm>
#include <chrono>

#include "host/extension/LanguageFallback.h"
#include "host/support/HostError.h"

namespace host {

ExtensionPool::ExtensionPool(HostOptions host) : host_(std::move(host)) {}

// A process still running is killed and reaped by its own destructor.
ExtensionPool::~ExtensionPool() = default;

ExtensionPool::LaunchKey ExtensionPool::keyOf(const PhoneSettings& settings) {
  return {settings.os, settings.locale.identifier(), settings.seed, settings.readOnly};
}

ExtensionPool::Session& ExtensionPool::session(const PhoneSettings& settings) {
  const LaunchKey key = keyOf(settings);
  {
    std::lock_guard lock(mutex_);
    if (auto found = sessions_.find(key); found != sessions_.end()) return found->second;
  }
  // Started outside the lock, so that the launches of a set start side by side; no other thread
  // starts this one, as one launch's requests come from one thread at a time.
  Session started{std::make_unique<ExtensionProcess>(launchFor(host_, settings)), nullptr};
  started.client = std::make_unique<ExtensionClient>(*started.process);
  std::lock_guard lock(mutex_);
  return sessions_[key] = std::move(started);
}

template <class Request>
auto ExtensionPool::ask(const PhoneSettings& settings, const Request& request) {
  try {
    return request(*session(settings).client);
  } catch (const HostError&) {
    // What the process would answer next is unknown: the next request starts afresh.
    std::lock_guard lock(mutex_);
    sessions_.erase(keyOf(settings));
    throw;
  }
}

std::vector<WidgetInfo> ExtensionPool::widgets(const PhoneSettings& settings, WidgetSource source) {
  auto widgets =
      ask(settings, [&](ExtensionClient& client) { return widgetsFrom(client, source); });
  noteLanguageFallback(settings.locale, widgets);
  return widgets;
}

EntriesResponse ExtensionPool::entries(const PhoneSettings& settings, WidgetSource source) {
  Session& started = session(settings);
  return ask(settings, [&](ExtensionClient& client) {
    const long peakBefore = started.process->peakResidentKilobytes();
    const auto start = std::chrono::steady_clock::now();
    EntriesResponse response =
        entriesFrom(client, source, settings.request, settings.kind, settings.family, settings.now);
    response.cost.time = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    response.cost.peakResidentKilobytes = started.process->peakResidentKilobytes();
    response.cost.peakRaisedKilobytes =
        std::max(0L, response.cost.peakResidentKilobytes - peakBefore);
    return response;
  });
}

std::vector<PreviewInfo> ExtensionPool::previews(const PhoneSettings& settings) {
  return ask(settings, [](ExtensionClient& client) { return client.previews(); });
}

void ExtensionPool::finish() {
  std::map<LaunchKey, Session> sessions;
  {
    std::lock_guard lock(mutex_);
    sessions.swap(sessions_);
  }
  for (auto& [key, session] : sessions) {
    session.client.reset();
    session.process->finish();
  }
}

std::size_t ExtensionPool::processes() {
  std::lock_guard lock(mutex_);
  return sessions_.size();
}

}  // namespace host

/*
 * Turns file events of GIO directory monitors into two flags, suite and extension, and reports
 * them in batches. An event that counts sets a flag in the shared `pending` and starts the settle
 * timer unless it already runs; when the timer fires, the flags are handed over and cleared.
 * Events and timer both come from the GLib main loop, so nothing is locked.
 */
#include "host/preview/ChangeWatcher.h"

#include <gio/gio.h>

#include <string>
#include <vector>

namespace host::preview {
namespace {

namespace fs = std::filesystem;

// Events at 0, 40 and 140 ms are reported together at about 150 ms; one at 160 ms starts a new
// batch.
constexpr guint kSettleMilliseconds = 150;
constexpr gint kRateLimitMilliseconds = 50;

}  // namespace

struct ChangeWatcher::Monitors {
  // GLib gets the address of a Watch as handler data, so each is held by pointer and stays put
  // when the vector grows.
  struct Watch {
    Monitors* owner;
    GFileMonitor* monitor;
    fs::path folder;
    bool isSuite;
    bool isGroups;
  };

  std::function<void(Changes)> changed;
  std::vector<std::unique_ptr<Watch>> watches;
  Changes pending;
  guint settle = 0;

  // Timer and handlers go before the memory they point into is freed.
  ~Monitors() {
    if (settle) g_source_remove(settle);
    for (auto& watch : watches) {
      g_signal_handlers_disconnect_by_data(watch->monitor, watch.get());
      g_file_monitor_cancel(watch->monitor);
      g_object_unref(watch->monitor);
    }
  }

  void watch(const fs::path& folder, bool isSuite, bool isGroups) {
    // watchGroups runs again on events in the groups folder, so folders already watched are passed
    // over.
    for (const auto& known : watches)
      if (known->folder == folder) return;
    GFile* file = g_file_new_for_path(folder.c_str());
    GFileMonitor* monitor =
        g_file_monitor_directory(file, G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr);
    g_object_unref(file);
    if (!monitor) return;
    g_file_monitor_set_rate_limit(monitor, kRateLimitMilliseconds);
    auto entry = std::make_unique<Watch>(Watch{this, monitor, folder, isSuite, isGroups});
    g_signal_connect(monitor, "changed", G_CALLBACK(&Monitors::onEvent), entry.get());
    watches.push_back(std::move(entry));
  }

  // Each group's folder, the ones made later included.
  void watchGroups(const fs::path& groups) {
    std::error_code error;
    for (const auto& group : fs::directory_iterator(groups, error))
      if (group.is_directory(error)) watch(group.path(), true, false);
  }

  static void onEvent(GFileMonitor*, GFile* file, GFile*, GFileMonitorEvent event, gpointer data) {
    auto* watch = static_cast<Watch*>(data);
    if (event == G_FILE_MONITOR_EVENT_ATTRIBUTE_CHANGED ||
        event == G_FILE_MONITOR_EVENT_PRE_UNMOUNT || event == G_FILE_MONITOR_EVENT_UNMOUNTED)
      return;
    char* path = g_file_get_path(file);
    const std::string name = path ? fs::path(path).filename().string() : std::string();
    g_free(path);
    // SQLite's shared-memory index changes whenever anyone reads, the extension's reads too.
    if (name.ends_with("-shm")) return;
    Monitors& monitors = *watch->owner;
    if (watch->isGroups) {
      monitors.watchGroups(watch->folder);
      monitors.pending.suite = true;
    } else if (watch->isSuite) {
      monitors.pending.suite = true;
    } else {
      monitors.pending.extension = true;
    }
    // Counted from the burst's first event, so that a process writing on and on still gets
    // its changes shown.
    if (!monitors.settle)
      monitors.settle = g_timeout_add(kSettleMilliseconds, &Monitors::onSettled, &monitors);
  }

  static gboolean onSettled(gpointer data) {
    auto& monitors = *static_cast<Monitors*>(data);
    // Cleared first: the source ends with this call, so its id must not be removed again, and the
    // next event needs a new timer.
    monitors.settle = 0;
    Changes changes = monitors.pending;
    monitors.pending = {};
    monitors.changed(changes);
    return G_SOURCE_REMOVE;
  }
};

ChangeWatcher::ChangeWatcher(std::optional<fs::path> groups, const std::vector<fs::path>& bundles,
                             std::function<void(Changes)> changed)
    : monitors_(std::make_unique<Monitors>()) {
  monitors_->changed = std::move(changed);
  if (groups) {
    // Watched before it is scanned, so a group made in between still raises an event.
    monitors_->watch(*groups, false, true);
    monitors_->watchGroups(*groups);
  }
  // A directory monitor does not look into subfolders, so Assets needs its own.
  for (const fs::path& bundle : bundles) {
    monitors_->watch(bundle, false, false);
    monitors_->watch(bundle / "Assets", false, false);
  }
}

ChangeWatcher::~ChangeWatcher() = default;

}  // namespace host::preview

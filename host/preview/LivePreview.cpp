/*
 * Runs the live preview on the GLib main loop: the site answers requests through the server, and
 * the watcher's changes advance the site and are then broadcast to open pages. The call blocks
 * until a stop signal quits the loop, then ends the event streams and flushes them.
 */
#include "host/preview/LivePreview.h"

#include <glib-unix.h>
#include <glib.h>
#include <signal.h>

#include <cstdio>
#include <string>

#include "host/preview/ChangeWatcher.h"
#include "host/preview/LivePreviewServer.h"
#include "host/preview/PreviewSite.h"

namespace host::preview {
namespace {

gboolean onStopSignal(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

std::string changedJSON(std::uint64_t generation, Changes changes) {
  return "{\"generation\":" + std::to_string(generation) +
         ",\"suite\":" + (changes.suite ? "true" : "false") +
         ",\"extension\":" + (changes.extension ? "true" : "false") + "}";
}

}  // namespace

void livePreview(const HostOptions& host, const PhoneSettings& settings,
                 const LivePreviewOptions& asked) {
  // Declared in this order because server and watcher call into the objects above them;
  // destruction runs the other way, watcher first.
  PreviewSite site(host, settings, asked);
  LivePreviewServer server(asked.port,
                           [&site](const Request& request) { return site.answer(request); });
  ChangeWatcher watcher(site.watchedGroups(), site.watchedBundles(),
                        [&site, &server](Changes changes) {
                          // When advance returns false, nothing is sent; the generation is read
                          // after it, so pages are told the value it left.
                          if (!site.advance(changes)) return;
                          server.broadcast("changed", changedJSON(site.generation(), changes));
                        });

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGINT, &onStopSignal, loop);
  g_unix_signal_add(SIGTERM, &onStopSignal, loop);
  // A closed terminal ends it as Ctrl-C does, its scratch folder gone with it.
  g_unix_signal_add(SIGHUP, &onStopSignal, loop);
  // The server's port, not the asked one, which may be 0.
  std::printf("preview: http://127.0.0.1:%d/\n", server.port());
  std::fflush(stdout);
  g_main_loop_run(loop);
  server.closeStreams();
  // Lets the streams' last chunks go out before the server disconnects.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  g_main_loop_unref(loop);
  std::printf("preview: stopped\n");
  std::fflush(stdout);
}

}  // namespace host::preview

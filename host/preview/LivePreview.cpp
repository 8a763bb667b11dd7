#include "host/preview/LivePreview.h"

#include <glib-unix.h>
#include <glib.h>
#include <signal.h>
#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "host/preview/ChangeWatcher.h"
#include "host/preview/LivePreviewServer.h"
#include "host/preview/PageResources.h"
#include "host/preview/PictureStore.h"
#include "host/preview/PreviewExtensions.h"
#include "host/preview/PreviewFrame.h"
#include "host/preview/PreviewJSON.h"
#include "host/preview/PreviewSettings.h"
#include "host/preview/SuiteFiles.h"
#include "host/settings/SettingsTable.h"
#include "host/support/HostError.h"
#include "platform/foundation/GroupsDirectory.h"

namespace host::preview {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJSON = "application/json";

// A private folder for the pictures in passing, gone when the preview is.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "widgethost-preview-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw HostError("cannot make a temporary folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

Reply json(std::string body, int status = 200) {
  return Reply{status, kJSON, std::move(body)};
}

// The settings' query parameters, and the timeline's own ones taken out of it.
Query settingsOnly(Query query) {
  for (const char* own : {"kind", "family", "start", "hours"}) query.erase(own);
  return query;
}

int hoursIn(const Query& query) {
  auto found = query.find("hours");
  if (found == query.end()) throw UsageError("hours: missing");
  int hours = 0;
  const std::string& text = found->second;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hours);
  if (error != std::errc() || end != text.data() + text.size())
    throw UsageError("hours: no whole number");
  return hours;
}

// The extension sees the suite read-only unless the user asked otherwise, so that drawing never
// moves the user's counter.
PhoneSettings drawingSettings(PhoneSettings settings, const LivePreviewOptions& asked) {
  if (!asked.writable) settings.readOnly = true;
  return settings;
}

// The command's state: what the site answers and what the watcher changes.
class Preview {
 public:
  Preview(const HostOptions& host, const PhoneSettings& settings, const LivePreviewOptions& asked)
      : host_(host), initial_(drawingSettings(settings, asked)), extensions_(host) {
    fs::create_directories(scratch_.path() / "pictures");
  }

  std::optional<fs::path> watchedGroups() const {
    return host_.groupsDirectory ? host_.groupsDirectory
                                 : foundation::groupsDirectory::fromEnvironment();
  }

  std::uint64_t generation() const { return generation_; }
  // Whether the page is to draw again. A writable suite changes with every frame, as the
  // extension moves its counter; that change alone is the preview's own and redraws nothing,
  // or each frame would ask for the next. A rebuilt bundle has a new executable to start. A
  // suite read-only with no writer at work is read as a file that never changes, so a
  // connection kept from before a write would miss it: after either change the next frame
  // starts the extension afresh.
  bool advance(Changes changes) {
    if (!changes.extension && !initial_.readOnly && SuiteFiles::of(watchedGroups()) == ownWrites_)
      return false;
    ++generation_;
    if (changes.extension || changes.suite) extensions_.restart();
    return true;
  }

  Reply answer(const Request& request) {
    try {
      const std::string_view path = request.path;
      if (path == "/api/frame" || path == "/api/timeline") {
        if (request.method != Method::post)
          return Reply{405, "text/plain", "drawings are asked for with POST\n"};
        return path == "/api/frame" ? frame(request.query) : timeline(request.query);
      }
      if (request.method != Method::get)
        return Reply{405, "text/plain", "only drawings are asked for with POST\n"};
      if (path == "/api/controls") return json(controlsJSON(initial_));
      if (path.starts_with("/picture/")) {
        if (auto png = pictures_.find(path)) return Reply{200, "image/png", *png, true};
        return Reply{404, "text/plain", "no such picture (a newer frame replaced it)\n"};
      }
      if (auto file = pageFileAt(path))
        return Reply{200, std::string(contentType(file->name)), std::string(file->content)};
      return Reply{404, "text/plain", "not found\n"};
    } catch (const UsageError& error) {
      return json(errorJSON(error.what()), 400);
    } catch (const std::exception& error) {
      return json(errorJSON(error.what()), 500);
    }
  }

 private:
  Reply frame(const Query& query) {
    const PhoneSettings settings = settingsFrom(query, initial_);
    const std::uint64_t drawnAt = generation_;
    PreviewFrame drawn = drawFrame(extensions_, host_, settings, scratch_.path() / "pictures");
    noteOwnWrites();
    return json(frameJSON(drawn, drawnAt, pictures_));
  }

  Reply timeline(const Query& query) {
    const PhoneSettings settings = settingsFrom(settingsOnly(query), initial_);
    TimelineAsk ask;
    auto kind = query.find("kind");
    if (kind == query.end()) throw UsageError("kind: missing");
    ask.kind = kind->second;
    if (auto family = query.find("family"); family != query.end()) {
      PhoneSettings asked;
      try {
        settingNamed("family")->read(asked, family->second);
      } catch (const SettingError& error) {
        throw UsageError(std::string("family: ") + error.what());
      }
      ask.family = asked.family;
    }
    ask.start = initial_.now.value_or(foundation::Date());
    if (auto start = query.find("start"); start != query.end()) {
      auto date = foundation::Date::fromISO8601(start->second);
      if (!date) throw UsageError("start: no ISO-8601 instant");
      ask.start = *date;
    }
    ask.hours = hoursIn(query);
    PreviewTimeline drawn =
        drawTimeline(extensions_, host_, settings, ask, scratch_.path() / "pictures");
    noteOwnWrites();
    return json(timelineJSON(drawn, pictures_));
  }

  // The suites as the extension's own writes left them, with nothing else written since as far
  // as the preview can tell: a write by another process while it draws is taken for its own.
  void noteOwnWrites() {
    if (!initial_.readOnly) ownWrites_ = SuiteFiles::of(watchedGroups());
  }

  HostOptions host_;
  PhoneSettings initial_;
  SuiteFiles ownWrites_;
  ScratchFolder scratch_;
  PreviewExtensions extensions_;
  PictureStore pictures_;
  std::uint64_t generation_ = 1;
};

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
  Preview preview(host, settings, asked);
  LivePreviewServer server(asked.port,
                           [&preview](const Request& request) { return preview.answer(request); });
  ChangeWatcher watcher(preview.watchedGroups(), host.extensionDirectory,
                        [&preview, &server](Changes changes) {
                          if (!preview.advance(changes)) return;
                          server.broadcast("changed", changedJSON(preview.generation(), changes));
                        });

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGINT, &onStopSignal, loop);
  g_unix_signal_add(SIGTERM, &onStopSignal, loop);
  // A closed terminal ends it as Ctrl-C does, its scratch folder gone with it.
  g_unix_signal_add(SIGHUP, &onStopSignal, loop);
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

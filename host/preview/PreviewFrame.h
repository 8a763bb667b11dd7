#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/extension/WidgetSource.h"
#include "host/preview/PreviewExtensions.h"
#include "host/render/Rendering.h"
#include "host/settings/PhoneSettings.h"
#include "platform/foundation/Date.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace host::preview {

// One drawn entry, or why it could not be drawn.
struct PreviewPicture {
  foundation::Date date;
  std::string png;  // empty when `error` says why
  int pointWidth = 0;
  int pointHeight = 0;
  std::optional<std::string> url;
  std::vector<std::string> texts;  // in drawing order
  // What is wrong with the picture (PictureNotes.h card): the warnings `render --json` gives
  // for it but the page's own, and each text cut short.
  std::vector<std::string> notes;
  // What it shares with every other picture (PictureNotes.h page), which the page says once.
  std::vector<std::string> shared;
  std::string tree;  // the view as `--tree` prints it
  std::string error;
};

// A widget, or a preview declared in code, in one family: its timeline's entries as a strip,
// the first of them on screen as the home screen shows a fresh timeline.
struct PreviewCard {
  std::string kind;
  std::string displayName;  // in the locale drawn
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  std::vector<PreviewPicture> entries;  // at most kMaximumStripEntries
  std::size_t entryCount = 0;           // of the whole timeline
  std::string error;                    // why there is no entry to draw
};

// Every widget and every preview declared in code, as the home screen shows them now.
struct PreviewFrame {
  std::vector<PreviewCard> widgets;
  std::vector<PreviewCard> previews;
  std::string previewsError;  // why there are no previews: the bundle declares none, say
  std::vector<std::string> standardOutput;
  std::string error;  // the extension as a whole failed: no pictures
};

// One reload of a simulated span and the entries it gave.
struct TimelineReload {
  foundation::Date at;
  std::vector<PreviewPicture> entries;
};

struct PreviewTimeline {
  std::vector<TimelineReload> reloads;
  std::string error;
};

struct TimelineAsk {
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  foundation::Date start;
  int hours = 0;
};

// The settings that draw the most entries: a longer span is refused, a longer strip cut.
inline constexpr int kMaximumTimelineHours = 72;
inline constexpr std::size_t kMaximumTimelineEntries = 96;
inline constexpr std::size_t kMaximumStripEntries = 16;

// Every widget of `widgets` and every preview of `previews` in every family, as the home screen
// shows it now. `scratch` is a private folder for the pictures on their way to memory.
PreviewFrame drawFrame(PreviewExtensions& widgets, PreviewExtensions& previews,
                       const PhoneSettings& settings, const std::filesystem::path& scratch);
// The reloads `simulate` makes over the span, paced as it paces them, each entry drawn. A
// UsageError for a widget or family the bundle lacks or a span out of bounds.
PreviewTimeline drawTimeline(PreviewExtensions& extensions, const PhoneSettings& settings,
                             const TimelineAsk& ask, const std::filesystem::path& scratch);

// The entry drawn as `render` draws it, or why it could not be.
PreviewPicture drawnEntry(const HostOptions& host, const WidgetInfo& widget,
                          const PhoneSettings& settings, const Entry& entry, WidgetSource source,
                          const std::filesystem::path& scratch);
// A drawn entry as the page shows it: through the PNG file writer `render` uses, then into
// memory, with its warnings (its entry's rule warnings, then its drawing's) as notes.
PreviewPicture shownPicture(const Entry& entry, const PhoneSettings& settings,
                            const render::Rendering& rendering,
                            const std::vector<std::string>& warnings,
                            const std::filesystem::path& scratch);

}  // namespace host::preview

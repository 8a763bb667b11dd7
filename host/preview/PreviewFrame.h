#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/extension/HostOptions.h"
#include "host/preview/PreviewExtensions.h"
#include "host/settings/PhoneSettings.h"
#include "platform/foundation/Date.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace host::preview {

// One drawn entry of one widget in one family, or why it could not be drawn.
struct PreviewPicture {
  std::string kind;
  std::string displayName;  // in the locale drawn
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  foundation::Date date;
  std::string png;  // empty when `error` says why
  int pointWidth = 0;
  int pointHeight = 0;
  std::optional<std::string> url;
  std::vector<std::string> texts;  // in drawing order
  std::vector<std::string> warnings;
  std::string tree;  // the view as `--tree` prints it
  std::string error;
};

// Every widget in every family, as the home screen shows it now, or the extension's failure.
struct PreviewFrame {
  std::vector<PreviewPicture> pictures;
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

// The settings that draw the most entries: a longer span is refused.
inline constexpr int kMaximumTimelineHours = 72;
inline constexpr std::size_t kMaximumTimelineEntries = 96;

// `host` names the extension and the groups folder it is to read, asked through `extensions`;
// `scratch` is a private folder for the pictures on their way to memory. Each picture's warnings
// are those `render --json` gives for it.
PreviewFrame drawFrame(PreviewExtensions& extensions, const HostOptions& host,
                       const PhoneSettings& settings, const std::filesystem::path& scratch);
// The reloads `simulate` makes over the span, paced as it paces them, each entry drawn. A
// UsageError for a widget or family the bundle lacks or a span out of bounds.
PreviewTimeline drawTimeline(PreviewExtensions& extensions, const HostOptions& host,
                             const PhoneSettings& settings, const TimelineAsk& ask,
                             const std::filesystem::path& scratch);

}  // namespace host::preview

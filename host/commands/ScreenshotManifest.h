#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/extension/WidgetSource.h"
#include "host/settings/PhoneSettings.h"

namespace host {

// What `record` drew with as a whole; `verify` draws the set again from it.
struct ScreenshotRun {
  std::vector<std::string> devices;
  EntryRequest request = EntryRequest::timeline;
  std::uint64_t seed = 0;
  foundation::Date now;
  foundation::Locale locale = foundation::Locale::english();
  ui::ColorScheme appearance = ui::ColorScheme::light;
  ui::ContentSizeCategory textSize = ui::ContentSizeCategory::large;
  Color tint = kWhite;  // of the accented pictures
  WidgetSource source = WidgetSource::widgets;

  friend bool operator==(const ScreenshotRun&, const ScreenshotRun&) = default;
};

struct RecordedPicture {
  std::string file;  // inside the folder, pictureFileName of its settings
  PhoneSettings settings;

  friend bool operator==(const RecordedPicture&, const RecordedPicture&) = default;
};

// The manifest.json beside the pictures of a screenshot folder: the run and each picture's
// settings.
struct ScreenshotManifest {
  static constexpr int kFormat = 2;
  static constexpr const char* kFileName = "manifest.json";

  ScreenshotRun run;
  std::vector<RecordedPicture> pictures;

  friend bool operator==(const ScreenshotManifest&, const ScreenshotManifest&) = default;
};

// Pretty JSON, one picture a line, so that a change to a recorded set reads well in a diff.
std::string manifestJSON(const ScreenshotManifest& manifest);
// A HostError says what is wrong with a manifest that is missing, malformed or of another
// format.
ScreenshotManifest manifestFromJSON(const std::string& text);

}  // namespace host

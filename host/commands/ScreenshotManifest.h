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
  EntryRequest request = EntryRequest::timeline;
  std::uint64_t seed = 0;
  foundation::Date now;
  Color tint = kWhite;  // of the accented pictures
  WidgetSource source = WidgetSource::widgets;
  // The settings the set is drawn in every value of, one value each unless record was given
  // more (ScreenshotSet.h kSetAxes).
  std::vector<std::string> devices;
  std::vector<foundation::Locale> locales;
  std::vector<ui::ColorScheme> appearances;
  std::vector<ui::ContentSizeCategory> textSizes;

  friend bool operator==(const ScreenshotRun&, const ScreenshotRun&) = default;
};

struct RecordedPicture {
  std::string file;  // a plain name inside the folder, pictureFileName of its settings
  PhoneSettings settings;

  friend bool operator==(const RecordedPicture&, const RecordedPicture&) = default;
};

// The manifest.json beside the pictures of a screenshot folder: the run and each picture's
// settings.
struct ScreenshotManifest {
  static constexpr int kFormat = 3;
  static constexpr const char* kFileName = "manifest.json";

  ScreenshotRun run;
  std::vector<RecordedPicture> pictures;

  friend bool operator==(const ScreenshotManifest&, const ScreenshotManifest&) = default;
};

// The settings of the run that take more than one value in the set, by their names in the
// settings table, in its order: what a picture's file name says beyond its widget, family, OS
// and mode.
std::vector<std::string_view> varyingSettings(const ScreenshotRun& run);
// A text that is the same for two pictures' settings exactly when every reported setting is.
std::string settingsKey(const PhoneSettings& settings);

// Pretty JSON, one picture a line, so that a change to a recorded set reads well in a diff.
std::string manifestJSON(const ScreenshotManifest& manifest);
// A HostError says what is wrong with a manifest that is missing, malformed or of another
// format.
ScreenshotManifest manifestFromJSON(const std::string& text);

}  // namespace host

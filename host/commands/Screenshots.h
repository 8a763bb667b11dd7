#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/commands/Commands.h"
#include "host/extension/WidgetSource.h"
#include "host/render/PictureComparison.h"
#include "host/settings/Color.h"

namespace host {

// The screenshot set: every widget in every family, on OS 16, 17 and 18, in full color and
// (on 18) accented, on each device, in one locale, appearance and text size, drawn from the
// first entry of the request with a fixed seed and clock and the suite read only. A placeholder
// is drawn redacted, as the phone shows it.
struct RecordOptions {
  std::filesystem::path folder;
  // Device names; "all" for every profile. Empty: --device, or the default profile.
  std::vector<std::string> devices;
  EntryRequest request = EntryRequest::timeline;
  OutputForm form = OutputForm::text;
  Color tint = kWhite;  // of the accented pictures
  WidgetSource source = WidgetSource::widgets;
};

struct VerifyOptions {
  std::filesystem::path folder;
  render::Tolerance tolerance;
  OutputForm form = OutputForm::text;
  WidgetSource source = WidgetSource::widgets;  // the manifest's, or verify refuses the set
};

// The seed and clock a set is drawn with when the command line names none.
inline constexpr std::uint64_t kDefaultScreenshotSeed = 1;
inline constexpr const char* kDefaultScreenshotNow = "2024-06-03T09:41:00Z";

// Draws the set into the folder with its manifest.
void record(const GlobalOptions& options, const RecordOptions& asked);
// Draws the set the folder's manifest names again and compares it; writes the report
// (index.html) and, under differences/, the picture drawn now and a diff of each that differs.
// False when any picture differs beyond the tolerance, is missing, or is new or gone.
bool verify(const GlobalOptions& options, const VerifyOptions& asked);

}  // namespace host

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/extension/ExtensionClient.h"
#include "host/settings/PhoneSettings.h"

namespace host {

// What a set of pictures varies over. An empty list keeps the base settings' own value; empty
// `kinds` and `families` take every widget in every family it supports.
struct PlanAxes {
  std::vector<std::string> kinds;
  std::vector<widgetkit::WidgetFamily> families;
  std::vector<EntryRequest> requests;
  std::vector<foundation::OperatingSystemVersion> os;
  std::vector<foundation::Locale> locales;
  std::vector<RenderMode> modes;
  std::vector<ui::ColorScheme> appearances;
  std::vector<ui::ContentSizeCategory> textSizes;
  std::vector<DeviceProfile> devices;
  // The accent colors of the accented pictures, each drawn in every one.
  std::vector<Color> tints;
};

// A stable slice of a set, to split one across machines: the pictures whose key (pictureKey,
// or a caller's own) hashes to `index` modulo `count`, the same slice on every machine and in
// every run, and the slices of one count together the whole set, each picture in one.
struct PlanShard {
  std::size_t index = 0;
  std::size_t count = 1;

  bool holds(std::string_view key) const;
};

// What tells one picture of a set from another: every setting its JSON reports, as text.
std::string pictureKey(const PhoneSettings& settings);

// A hash of `text` that is the same on every machine and in every run (FNV-1a), as the shards
// are cut by.
std::uint64_t stableHash(std::string_view text);

// One request of the extension, and the pictures drawn from its first entry.
struct PlannedAsk {
  WidgetInfo widget;
  PhoneSettings settings;  // what the extension is asked with
  std::vector<PhoneSettings> pictures;
};

// The settings each extension process of the set is launched with: one for each OS and locale,
// the OS outermost.
std::vector<PhoneSettings> launchesOf(const PhoneSettings& base, const PlanAxes& axes);

// Every picture of `widgets`, as one launch's extension listed them: each widget of the kinds in
// every family of the families it supports, for every request, and each such entry in every mode,
// device, appearance and text size. No picture is planned that the phone cannot show: accented mode
// before OS 18, or a family the widget does not support. An accented picture carries each tint of
// the axis (else the base's), any other none.
std::vector<PlannedAsk> planFor(const PhoneSettings& launch, const PlanAxes& axes,
                                const std::vector<WidgetInfo>& widgets);

}  // namespace host

#pragma once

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
};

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
// before OS 18, or a family the widget does not support. An accented picture carries the base's
// tint, any other none.
std::vector<PlannedAsk> planFor(const PhoneSettings& launch, const PlanAxes& axes,
                                const std::vector<WidgetInfo>& widgets);

}  // namespace host

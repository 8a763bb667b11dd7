#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/extension/ExtensionClient.h"
#include "host/settings/PhoneSettings.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace host {

// One answered request, with what the host asked for.
struct EntriesReport {
  PhoneSettings settings;  // its kind, family, request and OS
  EntriesResponse response;
  // What the phone would not show as the host printed it (see host/plan/EntryWarnings.h).
  std::vector<std::string> warnings;
};

// The texts `widgethost` prints, each ending in a line feed. The JSON forms are the ones other
// programs read; the others are for people.
std::string widgetsJSON(const std::vector<WidgetInfo>& widgets);
std::string widgetsText(const std::vector<WidgetInfo>& widgets);
std::string entriesJSON(const EntriesReport& report);
std::string entriesTree(const EntriesReport& report);
std::string entriesText(const EntriesReport& report);

}  // namespace host

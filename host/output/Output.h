#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/extension/ExtensionClient.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace host {

// One answered request, with what the host asked for.
struct EntriesReport {
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  EntryRequest request = EntryRequest::timeline;
  foundation::OperatingSystemVersion os;
  EntriesResponse response;
  // What the phone would not show as the host printed it (see warningsFor in Commands.h).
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

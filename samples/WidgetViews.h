#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Node.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace samples {

// The extension's views as the host receives them: built under the family on the given OS,
// then written to the archive and read back.
// The technique widget, its picture "technique-bg-<backgroundIndex>" (with "-L" past small).
ui::Node techniqueView(const std::string& text, std::int64_t backgroundIndex,
                       widgetkit::WidgetFamily family, const char* os,
                       const std::string& url = "tovel-technique-widget://1");
// The calming-tool widget showing "Take a breath".
ui::Node toolView(widgetkit::WidgetFamily family, const char* os);
// The SOS widget with its text (artwork set 1).
ui::Node sosView(widgetkit::WidgetFamily family, const char* os);

}  // namespace samples

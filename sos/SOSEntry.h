#pragma once

#include "platform/foundation/Date.h"
#include "platform/widgetkit_core/Timeline.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace tovel {

// The entry an SOS widget would show from `date` on. No provider makes one yet; `family`
// travels with it unread.
struct SOSEntry {
  foundation::Date date;
  widgetkit::WidgetFamily family;

  friend bool operator==(const SOSEntry&, const SOSEntry&) = default;
};

static_assert(widgetkit::TimelineEntry<SOSEntry>);

}  // namespace tovel

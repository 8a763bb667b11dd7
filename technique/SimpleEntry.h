#pragma once

#include <cstdint>

#include "platform/foundation/Date.h"
#include "platform/widgetkit_core/Timeline.h"
#include "technique/WidgetTechnique.h"

namespace tovel {

// The technique widget's timeline entry: what to show from `date` on, and on which of the
// nine backgrounds.
struct SimpleEntry {
  foundation::Date date;
  WidgetTechnique technique;
  std::int64_t backgroundIndex = 1;
};

static_assert(widgetkit::TimelineEntry<SimpleEntry>);

}  // namespace tovel

#pragma once

#include "calming_tool/Tools.h"
#include "platform/foundation/Date.h"
#include "platform/widgetkit_core/Timeline.h"

namespace tovel {

// One moment of the calming-tool widget: the tool to show from `date` on.
struct EmotionResolverEntry {
  foundation::Date date;
  Tools tool;

  friend bool operator==(const EmotionResolverEntry&, const EmotionResolverEntry&) = default;
};

static_assert(widgetkit::TimelineEntry<EmotionResolverEntry>);

}  // namespace tovel

#pragma once

#include "calming_tool/EmotionResolverEntry.h"
#include "platform/widgetkit_core/Timeline.h"

namespace tovel {

// Answers the host for the calming-tool widget. It keeps nothing between requests: every
// timeline draws a fresh tool, so two in a row may show the same one.
class EmotionResolverProvider {
 public:
  using Entry = EmotionResolverEntry;

  // The first tool, now. The context is not read.
  Entry placeholder(const widgetkit::TimelineProviderContext& context) const;
  void getSnapshot(const widgetkit::TimelineProviderContext& context,
                   const widgetkit::Completion<Entry>& completion) const;
  // One entry with a random tool, dated now, and a reload three hours later.
  void getTimeline(const widgetkit::TimelineProviderContext& context,
                   const widgetkit::Completion<widgetkit::Timeline<Entry>>& completion) const;
};

static_assert(widgetkit::TimelineProvider<EmotionResolverProvider>);

}  // namespace tovel

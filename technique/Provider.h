#pragma once

#include "platform/widgetkit_core/Timeline.h"
#include "technique/SimpleEntry.h"

namespace tovel {

// The technique widget's timelines: one stored technique picked at random on the next
// background, shown from now and asked for again three hours later. Placeholder and snapshot
// show the loading sample and never touch the shared suite.
struct Provider {
  using Entry = SimpleEntry;

  static constexpr std::int64_t reloadHours = 3;

  Entry placeholder(const widgetkit::TimelineProviderContext& context) const;
  void getSnapshot(const widgetkit::TimelineProviderContext& context,
                   const widgetkit::Completion<Entry>& completion) const;
  void getTimeline(const widgetkit::TimelineProviderContext& context,
                   const widgetkit::Completion<widgetkit::Timeline<Entry>>& completion) const;
};

static_assert(widgetkit::TimelineProvider<Provider>);

}  // namespace tovel

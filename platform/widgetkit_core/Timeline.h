#pragma once

#include <concepts>
#include <functional>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace widgetkit {

// An entry: a value with the instant from which the host shows it. Entries leave their
// relevance to the host's default (none).
template <typename E>
concept TimelineEntry = std::copyable<E> && requires(const E& entry) {
  { entry.date } -> std::convertible_to<foundation::Date>;
};

// When the host asks for the next timeline: once `date` has passed.
struct TimelineReloadPolicy {
  foundation::Date date;

  static TimelineReloadPolicy after(foundation::Date date) { return {date}; }
  friend bool operator==(const TimelineReloadPolicy&, const TimelineReloadPolicy&) = default;
};

template <TimelineEntry Entry>
struct Timeline {
  std::vector<Entry> entries;  // in display order, possibly none
  TimelineReloadPolicy policy;
};

// What the host tells a provider about the widget it asks for.
struct TimelineProviderContext {
  WidgetFamily family = WidgetFamily::systemSmall;
  bool isPreview = false;
};

template <typename T>
using Completion = std::function<void(T)>;

// A provider answers the host synchronously: each operation calls its completion exactly once,
// before it returns.
template <typename P>
concept TimelineProvider = requires(const P& provider, const TimelineProviderContext& context,
                                    const Completion<typename P::Entry>& entryDone,
                                    const Completion<Timeline<typename P::Entry>>& timelineDone) {
  requires TimelineEntry<typename P::Entry>;
  { provider.placeholder(context) } -> std::same_as<typename P::Entry>;
  provider.getSnapshot(context, entryDone);
  provider.getTimeline(context, timelineDone);
};

}  // namespace widgetkit

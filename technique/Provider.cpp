#include "technique/Provider.h"

#include "platform/foundation/Calendar.h"
#include "technique/TechniqueStore.h"

namespace tovel {
namespace {

SimpleEntry loadingEntry() {
  return SimpleEntry{foundation::Date(), WidgetTechnique::loading, 1};
}

// Three hours after `now`; a fresh reading of the clock when the calendar has no such date.
foundation::Date reloadDate(foundation::Date now) {
  auto later = foundation::Calendar::current().date(foundation::Calendar::Component::hour,
                                                    Provider::reloadHours, now, false);
  return later ? *later : foundation::Date();
}

}  // namespace

SimpleEntry Provider::placeholder(const widgetkit::TimelineProviderContext&) const {
  return loadingEntry();
}

void Provider::getSnapshot(const widgetkit::TimelineProviderContext&,
                           const widgetkit::Completion<Entry>& completion) const {
  completion(loadingEntry());
}

void Provider::getTimeline(
    const widgetkit::TimelineProviderContext&,
    const widgetkit::Completion<widgetkit::Timeline<Entry>>& completion) const {
  const foundation::Date now;
  std::vector<Entry> entries;
  // The store stays open until the host has the timeline.
  auto store = TechniqueStore::open();
  if (store) {
    if (auto technique = store->randomTechnique()) {
      std::int64_t backgroundIndex = store->advanceBackgroundIndex();
      entries.push_back(Entry{now, std::move(*technique), backgroundIndex});
    }
  }
  completion(widgetkit::Timeline<Entry>{std::move(entries),
                                        widgetkit::TimelineReloadPolicy::after(reloadDate(now))});
}

}  // namespace tovel

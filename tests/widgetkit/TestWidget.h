/*
 * Supplies an entry type, two providers, a view and a configuration that ties them together. The
 * provider puts a label into the entry, momentView hands it to the view, and the view adds the
 * family it finds in the environment, so a timeline's first entry in a medium widget reads "first
 * in systemMedium".
 */
#pragma once

#include <string>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Text.h"
#include "platform/widgetkit/StaticConfiguration.h"
#include "platform/widgetkit_core/Timeline.h"

// A small widget for the configuration and host-loop tests: its views show which request made
// the entry and which family they were built for.
namespace tests {

struct Moment {
  foundation::Date date;
  std::string label;
};

// Unwraps the calendar's result unchecked, so the sum must be a date the calendar can give.
inline foundation::Date hoursAfter(foundation::Date start, int hours) {
  return *foundation::Calendar::current().date(foundation::Calendar::Component::hour, hours, start,
                                               false);
}

struct MomentProvider {
  using Entry = Moment;
  Entry placeholder(const widgetkit::TimelineProviderContext&) const {
    return {foundation::Date(), "placeholder"};
  }
  void getSnapshot(const widgetkit::TimelineProviderContext&,
                   const widgetkit::Completion<Entry>& done) const {
    // Calls back before returning, so no test has to wait for an answer.
    done({foundation::Date(), "snapshot"});
  }
  void getTimeline(const widgetkit::TimelineProviderContext&,
                   const widgetkit::Completion<widgetkit::Timeline<Entry>>& done) const {
    // Reads the clock once, so that the second entry and the reload date lie exactly one and three
    // hours after the first entry even while the clock runs.
    foundation::Date now;
    done({{{now, "first"}, {hoursAfter(now, 1), "second"}},
          widgetkit::TimelineReloadPolicy::after(hoursAfter(now, 3))});
  }
};

// Never answers: a provider that breaks its contract.
struct SilentProvider {
  using Entry = Moment;
  // Returned rather than passed to a completion, so this provider can still give a placeholder.
  Entry placeholder(const widgetkit::TimelineProviderContext&) const {
    return {foundation::Date(), "-"};
  }
  void getSnapshot(const widgetkit::TimelineProviderContext&,
                   const widgetkit::Completion<Entry>&) const {}
  void getTimeline(const widgetkit::TimelineProviderContext&,
                   const widgetkit::Completion<widgetkit::Timeline<Entry>>&) const {}
};

struct MomentView {
  std::string label;
  // Reads the family when the body is built, so the environment must already be set by then.
  auto body() const {
    return ui::Text(label + " in " + std::string(name(ui::currentEnvironment().widgetFamily)));
  }
};

inline MomentView momentView(const Moment& moment) {
  return MomentView{moment.label};
}

// A provider used here needs a default constructor and Moment as its entry, since momentView takes
// nothing else. Medium is listed before small, and the tests expect that order.
template <typename Provider = MomentProvider>
auto momentConfiguration(std::string kind) {
  return widgetkit::StaticConfiguration(std::move(kind), Provider(), &momentView)
      .configurationDisplayName(widgetkit::LocalizedStringKey("Moments"))
      .description(widgetkit::LocalizedStringKey("Which request, which family"))
      .supportedFamilies(
          {widgetkit::WidgetFamily::systemMedium, widgetkit::WidgetFamily::systemSmall});
}

}  // namespace tests

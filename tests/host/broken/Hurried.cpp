#include <chrono>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/Toolkit.h"
#include "platform/widgetkit/StaticConfiguration.h"
#include "platform/widgetkit/TupleWidget.h"
#include "platform/widgetkit/WidgetBundle.h"

// An extension that breaks the phone's rules where its own widgets do not: "Hurried" asks to be
// reloaded a millisecond after each timeline of three entries, and "Ungated" gives its view a
// container background on every OS, without asking the OS version first; "Bare" has none on any
// OS.
namespace {

struct Moment {
  foundation::Date date;
  std::string label;
};

struct HurriedProvider {
  using Entry = Moment;
  Entry placeholder(const widgetkit::TimelineProviderContext&) const {
    return {foundation::Date(), "placeholder"};
  }
  void getSnapshot(const widgetkit::TimelineProviderContext& context,
                   const widgetkit::Completion<Entry>& done) const {
    done(placeholder(context));
  }
  void getTimeline(const widgetkit::TimelineProviderContext&,
                   const widgetkit::Completion<widgetkit::Timeline<Entry>>& done) const {
    const foundation::Date now;
    const auto later = [&](int milliseconds) {
      return foundation::Date(now.instant() + std::chrono::milliseconds(milliseconds));
    };
    done({{{now, "first"}, {later(1), "second"}, {later(2), "third"}},
          widgetkit::TimelineReloadPolicy::after(later(1))});
  }
};

ui::SomeView withContainerBackground(const Moment& moment) {
  return ui::Text(moment.label)
      .containerBackground(ui::ContainerBackgroundPlacement::widget, ui::Alignment::center,
                           [] { return ui::Color::white; });
}

ui::SomeView bare(const Moment& moment) {
  return ui::Text(moment.label);
}

auto configuration(std::string kind, ui::SomeView (*content)(const Moment&)) {
  return widgetkit::StaticConfiguration(std::move(kind), HurriedProvider(), content)
      .configurationDisplayName(widgetkit::LocalizedStringKey("Hurried"))
      .description(widgetkit::LocalizedStringKey("Breaks the phone's rules"))
      .supportedFamilies({widgetkit::WidgetFamily::systemSmall});
}

struct Hurried {
  auto body() const { return configuration("Hurried", &withContainerBackground); }
};

struct Ungated {
  auto body() const { return configuration("Ungated", &withContainerBackground); }
};

struct Bare {
  auto body() const { return configuration("Bare", &bare); }
};

struct Bundle : widgetkit::WidgetBundle<Bundle> {
  widgetkit::TupleWidget<Hurried, Ungated, Bare> body() const {
    return widgetkit::TupleWidget<Hurried, Ungated, Bare>(Hurried(), Ungated(), Bare());
  }
};

}  // namespace

int main() {
  Bundle::main();
  return 0;
}

#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/Toolkit.h"
#include "platform/widgetkit/StaticConfiguration.h"
#include "platform/widgetkit/TupleWidget.h"
#include "platform/widgetkit/WidgetBundle.h"

// An extension that runs on every OS but whose one widget, "Bare", declares no container
// background: from OS 17 on the phone shows its notice instead, which whatever draws the
// widget warns of.
namespace {

struct Moment {
  foundation::Date date;
};

struct BareProvider {
  using Entry = Moment;
  Entry placeholder(const widgetkit::TimelineProviderContext&) const {
    return {foundation::Date()};
  }
  void getSnapshot(const widgetkit::TimelineProviderContext& context,
                   const widgetkit::Completion<Entry>& done) const {
    done(placeholder(context));
  }
  void getTimeline(const widgetkit::TimelineProviderContext& context,
                   const widgetkit::Completion<widgetkit::Timeline<Entry>>& done) const {
    const Entry now = placeholder(context);
    done({{now}, widgetkit::TimelineReloadPolicy::after(now.date)});
  }
};

struct Bare {
  auto body() const {
    return widgetkit::StaticConfiguration("Bare", BareProvider(),
                                          [](const Moment&) { return ui::Text("bare"); })
        .configurationDisplayName(widgetkit::LocalizedStringKey("Bare"))
        .description(widgetkit::LocalizedStringKey("Declares no container background"))
        .supportedFamilies({widgetkit::WidgetFamily::systemSmall});
  }
};

struct Bundle : widgetkit::WidgetBundle<Bundle> {
  widgetkit::TupleWidget<Bare> body() const { return widgetkit::TupleWidget<Bare>(Bare()); }
};

}  // namespace

int main() {
  Bundle::main();
  return 0;
}

/*
 * Builds an extension program whose widgets share one provider template, one view helper and one
 * configuration helper, so that each differs from the plain case in a single respect. `main` hands
 * control to the bundle, whose body lists the widgets; each widget's body pairs a reload delay
 * with a function that makes its view. The provider supplies dated entries, but the views ignore
 * them, so what is drawn depends only on the widget and the OS version.
 */
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "platform/foundation/Date.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Toolkit.h"
#include "platform/widgetkit/StaticConfiguration.h"
#include "platform/widgetkit/TupleWidget.h"
#include "platform/widgetkit/WidgetBundle.h"

// An extension of small widgets each of which breaks one of the phone's rules, beside "Clean",
// which breaks none: what `widgethost check` must find, and where.
namespace {

struct Moment {
  foundation::Date date;
};

// A timeline of one entry, reloaded after `reloadAfter`.
template <long Milliseconds>
struct Provider {
  using Entry = Moment;
  Entry placeholder(const widgetkit::TimelineProviderContext&) const {
    return {foundation::Date()};
  }
  void getSnapshot(const widgetkit::TimelineProviderContext& context,
                   const widgetkit::Completion<Entry>& done) const {
    // Answers before returning, with the same entry a placeholder gets.
    done(placeholder(context));
  }
  void getTimeline(const widgetkit::TimelineProviderContext& context,
                   const widgetkit::Completion<widgetkit::Timeline<Entry>>& done) const {
    // The date is taken once, so the reload lies exactly `Milliseconds` after the entry.
    const Entry now = placeholder(context);
    const foundation::Date later(now.date.instant() + std::chrono::milliseconds(Milliseconds));
    done({{now}, widgetkit::TimelineReloadPolicy::after(later)});
  }
};

// Three hours, 10,800,000, in the milliseconds that Provider counts in.
constexpr long kHours = 3 * 60 * 60 * 1000;

// A text in `ink` over a container background of `ground` (from OS 17; a background before),
// with the tap URL `url`.
ui::SomeView widget(const std::string& text, ui::Color ink = ui::Color::black,
                    ui::Color ground = ui::Color::white,
                    std::optional<std::string> url = "flawed://calm") {
  // A missing `url` is passed on as std::nullopt and not parsed, so a view can be built with no
  // link at all.
  auto linked = ui::Text(text).foregroundColor(ink).widgetURL(
      url ? foundation::URL::fromString(*url) : std::nullopt);
  // The two branches return different types, so the function must name SomeView as its result;
  // `auto` would not compile.
  if (!foundation::processInfo::isOperatingSystemAtLeast({17, 0, 0}))
    return ui::ModifiedContent(std::move(linked),
                               ui::BackgroundModifier<ui::Color>{ground, ui::Alignment::center});
  return ui::ModifiedContent(std::move(linked), ui::ContainerBackgroundModifier<ui::Color>{
                                                    ui::ContainerBackgroundPlacement::widget,
                                                    ui::Alignment::center, ground});
}

// `Reload` must be given, while `View` is deduced. The closure keeps its own copy of `view`,
// because it is called after this function has returned. `kind` serves as the display name too.
template <long Reload, class View>
auto configuration(const char* kind, View view,
                   widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall) {
  return widgetkit::StaticConfiguration(kind, Provider<Reload>(),
                                        [view](const Moment&) { return view(); })
      .configurationDisplayName(widgetkit::LocalizedStringKey(kind))
      .description(widgetkit::LocalizedStringKey("A widget of the check's fixture"))
      .supportedFamilies({family});
}

struct Clean {
  auto body() const {
    return configuration<kHours>("Clean", [] { return widget("Hi."); });
  }
};
// 83 characters in a small widget, where Clean has three.
struct Crowded {
  auto body() const {
    return configuration<kHours>("Crowded", [] {
      return widget(
          "When the day feels heavy I stop, put both feet on the floor and breathe out slowly.");
    });
  }
};
// White ink on the default white ground, so the text cannot be told from what lies behind it.
struct Faint {
  auto body() const {
    return configuration<kHours>("Faint", [] { return widget("Hi.", ui::Color::white); });
  }
};
// Only the characters differ from Clean; colors, link and reload delay are the same.
struct Boxed {
  auto body() const {
    return configuration<kHours>("Boxed", [] { return widget("\xEE\x80\x80"); });
  }
};
// Does not go through `widget`, so it has the link but no background of either kind on any OS.
struct Bare {
  auto body() const {
    return configuration<kHours>("Bare", [] {
      return ui::SomeView(ui::Text("Hi.").widgetURL(foundation::URL::fromString("flawed://calm")));
    });
  }
};
// Asks for its reload one millisecond after the entry.
struct Hurried {
  auto body() const {
    return configuration<1>("Hurried", [] { return widget("Hi."); });
  }
};
// The colors repeat the defaults only because `url` comes after them.
struct Linkless {
  auto body() const {
    return configuration<kHours>(
        "Linkless", [] { return widget("Hi.", ui::Color::black, ui::Color::white, std::nullopt); });
  }
};
// The link text has a space and no scheme.
struct Lost {
  auto body() const {
    return configuration<kHours>(
        "Lost", [] { return widget("Hi.", ui::Color::black, ui::Color::white, "calm now"); });
  }
};
// No phone has an extra large widget on its home screen, so the host cannot draw one.
struct Huge {
  auto body() const {
    return configuration<kHours>(
        "Huge", [] { return widget("Hi."); }, widgetkit::WidgetFamily::systemExtraLarge);
  }
};

using Widgets =
    widgetkit::TupleWidget<Clean, Crowded, Faint, Boxed, Bare, Hurried, Linkless, Lost, Huge>;

// The order here is that of the `Widgets` type, whose arguments must match it one by one.
struct Bundle : widgetkit::WidgetBundle<Bundle> {
  Widgets body() const {
    return Widgets(Clean(), Crowded(), Faint(), Boxed(), Bare(), Hurried(), Linkless(), Lost(),
                   Huge());
  }
};

}  // namespace

int main() {
  Bundle::main();
  return 0;
}

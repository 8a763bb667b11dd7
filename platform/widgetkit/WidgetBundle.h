#pragma once

#include <concepts>
#include <vector>

#include "platform/widgetkit/AnyWidgetConfiguration.h"
#include "platform/widgetkit/HostLoop.h"
#include "platform/widgetkit/TupleWidget.h"

namespace widgetkit {

// Every widget configuration of a bundle's body, in bundle order.
template <Widget... Widgets>
std::vector<AnyWidgetConfiguration> configurations(const TupleWidget<Widgets...>& widgets) {
  std::vector<AnyWidgetConfiguration> result;
  widgets.forEach([&](const auto& widget) { result.emplace_back(widget.body()); });
  return result;
}

template <typename B>
concept WidgetBundleBody = std::default_initializable<B> && requires(const B& bundle) {
  configurations(bundle.body());
};

// The extension's list of widgets. A bundle derives from WidgetBundle<itself> and gives a
// `body()` that returns a TupleWidget; `main()` then hands the process to the host.
template <typename Bundle>
struct WidgetBundle {
  // Serves the host until it closes the connection.
  static void main() {
    static_assert(WidgetBundleBody<Bundle>);
    hostLoop::run([] { return configurations(Bundle().body()); });
  }

  // Serves the host as main() does, and answers for `previews` besides: the entry of the
  // bundle's preview build.
  static void mainWithPreviews(const hostLoop::PreviewsBody& previews) {
    static_assert(WidgetBundleBody<Bundle>);
    hostLoop::run([] { return configurations(Bundle().body()); }, previews);
  }
};

}  // namespace widgetkit

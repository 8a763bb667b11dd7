#pragma once

#include <tuple>

#include "platform/widgetkit/Widget.h"

namespace widgetkit {

// The widgets of a bundle, kept in the order they were given.
template <Widget... Widgets>
struct TupleWidget {
  std::tuple<Widgets...> widgets;

  explicit TupleWidget(Widgets... each) : widgets(std::move(each)...) {}

  // Calls `visit` on each widget, in order.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    std::apply([&](const auto&... widget) { (visit(widget), ...); }, widgets);
  }
};

}  // namespace widgetkit

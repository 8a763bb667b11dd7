#pragma once

#include <concepts>

#include "platform/widgetkit/StaticConfiguration.h"

namespace widgetkit {

// A widget: a value the host makes with its default constructor and whose body it reads
// whenever it needs the widget's configuration.
template <typename W>
concept Widget = std::default_initializable<W> && requires(const W& widget) {
  { widget.body() } -> WidgetConfiguration;
};

}  // namespace widgetkit

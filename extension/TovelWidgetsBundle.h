#pragma once

#include "extension/EmotionResolverWidget.h"
#include "extension/TovelWidgets.h"
#include "platform/widgetkit/TupleWidget.h"
#include "platform/widgetkit/WidgetBundle.h"

namespace tovel {

// The extension's widgets, in the order the host lists them.
struct TovelWidgetsBundle : widgetkit::WidgetBundle<TovelWidgetsBundle> {
  TovelWidgetsBundle() = default;

  widgetkit::TupleWidget<TovelWidgets, EmotionResolverWidget> body() const;
};

}  // namespace tovel

/*
 * Default-constructs both widgets and returns them in one tuple, whose type fixes their number and
 * order.
 */
#include "extension/TovelWidgetsBundle.h"

namespace tovel {

widgetkit::TupleWidget<TovelWidgets, EmotionResolverWidget> TovelWidgetsBundle::body() const {
  return widgetkit::TupleWidget<TovelWidgets, EmotionResolverWidget>(TovelWidgets(),
                                                                     EmotionResolverWidget());
}

}  // namespace tovel

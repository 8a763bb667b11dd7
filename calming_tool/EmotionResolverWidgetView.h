#pragma once

#include "calming_tool/EmotionResolverEntry.h"
#include "platform/ui/Toolkit.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace tovel {

// Draws one entry: the tool's artwork for the widget's size, filling the widget, and makes the
// whole widget a link that opens the main app on that tool.
class EmotionResolverWidgetView : public ui::ViewModifiers<EmotionResolverWidgetView> {
 public:
  explicit EmotionResolverWidgetView(EmotionResolverEntry entry) : entry(entry) {}

  widgetkit::WidgetFamily family() const { return _family.wrappedValue(); }
  ui::SomeView body() const;

  ui::Environment<widgetkit::WidgetFamily> _family{&ui::EnvironmentValues::widgetFamily};
  EmotionResolverEntry entry;
};

}  // namespace tovel

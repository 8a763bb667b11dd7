#pragma once

#include "platform/ui/Toolkit.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace tovel {

// An SOS widget showing the artwork without text (artwork set 2). No widget registers it.
class SOSWidgetNoText : public ui::ViewModifiers<SOSWidgetNoText> {
 public:
  widgetkit::WidgetFamily widgetFamily() const { return _widgetFamily.wrappedValue(); }
  ui::SomeView body() const;

  ui::Environment<widgetkit::WidgetFamily> _widgetFamily{&ui::EnvironmentValues::widgetFamily};
};

}  // namespace tovel

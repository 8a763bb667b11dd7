#pragma once

#include "platform/ui/Toolkit.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace tovel {

// An SOS widget showing the artwork with its text (artwork set 1). No widget registers it.
class SOSWidget : public ui::ViewModifiers<SOSWidget> {
 public:
  widgetkit::WidgetFamily widgetFamily() const { return _widgetFamily.wrappedValue(); }
  ui::SomeView body() const;

  ui::Environment<widgetkit::WidgetFamily> _widgetFamily{&ui::EnvironmentValues::widgetFamily};
};

}  // namespace tovel

#pragma once

#include <string>
#include <vector>

#include "platform/widgetkit/LocalizedStringKey.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace widgetkit {

// What the host learns about a widget before it asks for any entry: under which kind, name,
// description and sizes it offers the widget, and whether the content goes without the
// default margins.
struct WidgetDescriptor {
  std::string kind;
  LocalizedStringKey displayName{""};
  LocalizedStringKey description{""};
  // Until a configuration names its families, the host offers every home-screen size.
  std::vector<WidgetFamily> supportedFamilies{WidgetFamily::systemSmall, WidgetFamily::systemMedium,
                                              WidgetFamily::systemLarge,
                                              WidgetFamily::systemExtraLarge};
  bool contentMarginsDisabled = false;

  friend bool operator==(const WidgetDescriptor&, const WidgetDescriptor&) = default;
};

}  // namespace widgetkit

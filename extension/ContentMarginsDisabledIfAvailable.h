#pragma once

#include "platform/foundation/ProcessInfo.h"
#include "platform/widgetkit/StaticConfiguration.h"

namespace tovel {

// The configuration without the host's default content margins where the OS has that
// setting (17.0 on); before 17.0 there are no margins to remove and the setting does not
// exist, so the configuration comes back as it was. The OS is asked on every call.
template <widgetkit::WidgetConfiguration C>
C contentMarginsDisabledIfAvailable(const C& configuration) {
  if (foundation::processInfo::isOperatingSystemAtLeast({17, 0, 0}))
    return configuration._contentMarginsDisabled();
  return configuration;
}

}  // namespace tovel

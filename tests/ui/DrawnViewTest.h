#pragma once

#include <gtest/gtest.h>

#include "platform/foundation/ProcessInfo.h"
#include "platform/ui/View.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace tests {

// Views built as the host builds them: under a widget family, on an announced OS. The newest OS
// is announced again after each test, so no test sees another's.
class DrawnViewTest : public ::testing::Test {
 protected:
  void TearDown() override { foundation::processInfo::announceOperatingSystemVersion({18, 0, 0}); }

  template <ui::View V>
  static ui::Node drawn(const V& view, widgetkit::WidgetFamily family,
                        foundation::OperatingSystemVersion os = {18, 0, 0}) {
    foundation::processInfo::announceOperatingSystemVersion(os);
    ui::EnvironmentValues environment;
    environment.widgetFamily = family;
    return ui::resolve(view, environment);
  }
};

}  // namespace tests

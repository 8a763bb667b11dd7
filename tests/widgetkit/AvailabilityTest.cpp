#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/foundation/ProcessInfo.h"
#include "platform/ui/Toolkit.h"
#include "tests/widgetkit/TestWidget.h"

// Each operation that exists only from some OS version on, called on the last version without it
// and on the first one with it (and a later one): before, the process ends with one line naming
// the operation and both versions; from then on the call simply works.
namespace tests {
namespace {

using foundation::OperatingSystemVersion;

struct Gate {
  const char* line;  // what the process prints below `introduced`
  OperatingSystemVersion lastWithout;
  OperatingSystemVersion introduced;
  std::function<void()> call;
};

class Availability : public ::testing::Test {
 protected:
  void TearDown() override { foundation::processInfo::announceOperatingSystemVersion({18, 0, 0}); }
};

TEST_F(Availability, AGatedCallEndsTheProcessBeforeItsVersionAndWorksFromIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Gate gates[] = {
      {"containerBackground\\(for:alignment:content:\\) is available from OS 17.0 on; the "
       "extension runs on OS 16.9",
       {16, 9, 0},
       {17, 0, 0},
       [] {
         ui::resolve(ui::Color::white.containerBackground(ui::ContainerBackgroundPlacement::widget,
                                                          ui::Alignment::center,
                                                          [] { return ui::Color::clear; }),
                     ui::EnvironmentValues{});
       }},
      {"_contentMarginsDisabled\\(\\) is available from OS 17.0 on; the extension runs on OS 16.9",
       {16, 9, 0},
       {17, 0, 0},
       [] { momentConfiguration("gated")._contentMarginsDisabled(); }},
      {"widgetAccentedRenderingMode\\(_:\\) is available from OS 18.0 on; the extension runs on "
       "OS 17.9",
       {17, 9, 0},
       {18, 0, 0},
       [] {
         ui::Image("art").widgetAccentedRenderingMode(ui::WidgetAccentedRenderingMode::accented);
       }},
  };
  for (const Gate& gate : gates) {
    SCOPED_TRACE(gate.line);
    foundation::processInfo::announceOperatingSystemVersion(gate.lastWithout);
    // The line goes to standard output, the extension's diagnostics; the death test reads the
    // standard error, so the child sends the one to the other.
    EXPECT_EXIT(
        {
          ::dup2(STDERR_FILENO, STDOUT_FILENO);
          gate.call();
        },
        ::testing::ExitedWithCode(ui::kUnavailableOperationStatus), gate.line);
    for (OperatingSystemVersion os :
         {gate.introduced, OperatingSystemVersion{gate.introduced.majorVersion, 9, 0}}) {
      foundation::processInfo::announceOperatingSystemVersion(os);
      gate.call();
    }
  }
}

}  // namespace
}  // namespace tests

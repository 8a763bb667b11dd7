#include "platform/widgetkit_core/ExtensionEnvironment.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

using widgetkit::extensionEnvironment::setsVariable;

// The host drops exactly these entries of what it inherited before it sets its own.
TEST(ExtensionEnvironment, AnEntrySetsAVariableOnlyByItsWholeName) {
  struct Case {
    const char* entry;
    bool sets;
  };
  const Case cases[] = {
      {"WIDGETKIT_LOCALE=ar", true},
      {"WIDGETKIT_CONNECTION_FD=", true},
      {"APP_GROUPS_DIR=/tmp/groups", true},
      {"WIDGETKIT_LOCALE", false},
      {"WIDGETKIT_LOCALES=ar", false},
      {"XAPP_GROUPS_DIR=/tmp", false},
      {"PATH=/usr/bin", false},
  };
  for (const Case& c : cases) EXPECT_EQ(setsVariable(c.entry), c.sets) << c.entry;
}

}  // namespace
}  // namespace tests

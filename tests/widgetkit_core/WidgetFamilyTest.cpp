/*
 * Checks that the raw values 0 to 6 and the names both lead back to the same family, and that
 * other numbers or a wrongly cased name give none.
 */
#include "platform/widgetkit_core/WidgetFamily.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

using namespace widgetkit;

TEST(WidgetFamily, NamesAndRawValuesRoundTrip) {
  for (int raw = 0; raw < 7; ++raw) {
    auto family = widgetFamily(raw);
    ASSERT_TRUE(family);
    EXPECT_EQ(rawValue(*family), raw);
    EXPECT_EQ(widgetFamilyNamed(name(*family)), family);
  }
  EXPECT_FALSE(widgetFamily(7));
  EXPECT_FALSE(widgetFamily(-1));
  EXPECT_FALSE(widgetFamilyNamed("SystemSmall"));
  EXPECT_EQ(name(WidgetFamily::systemMedium), "systemMedium");
}

}  // namespace
}  // namespace tests

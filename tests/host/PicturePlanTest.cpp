/*
 * Runs planFor over two made-up widgets and compares the resulting kinds and families, order
 * included, with what each filter should leave.
 */
#include "host/plan/PicturePlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tests {
namespace {

using host::PlanAxes;
using widgetkit::WidgetFamily;

// Which widgets and families a plan draws, "kind family" each, in the plan's order.
std::vector<std::string> drawnOf(const PlanAxes& axes) {
  // A supports two families and B only one, so asking B for systemMedium has to come out empty.
  const std::vector<host::WidgetInfo> widgets = {
      {"A", "A", "", {WidgetFamily::systemSmall, WidgetFamily::systemMedium}, false, std::nullopt, {}},
      {"B", "B", "", {WidgetFamily::systemSmall}, false, std::nullopt, {}},
  };
  std::vector<std::string> drawn;
  for (const auto& ask : host::planFor(host::PhoneSettings{}, axes, widgets))
    drawn.push_back(ask.settings.kind + " " + std::string(widgetkit::name(ask.settings.family)));
  return drawn;
}

TEST(PicturePlan, DrawsTheKindsAndFamiliesAskedForOfThoseTheWidgetsSupport) {
  struct Case {
    std::vector<std::string> kinds;
    std::vector<WidgetFamily> families;
    std::vector<std::string> drawn;
  };
  // An empty list sets no limit, while lists given together must both match. A kind no widget has,
  // such as C, gives an empty plan and not an error.
  const Case cases[] = {
      {{}, {}, {"A systemSmall", "A systemMedium", "B systemSmall"}},
      {{"B"}, {}, {"B systemSmall"}},
      {{}, {WidgetFamily::systemMedium}, {"A systemMedium"}},
      {{"B"}, {WidgetFamily::systemMedium}, {}},
      {{"C"}, {}, {}},
  };
  for (const Case& c : cases) {
    // Fresh axes for each case keep one case's filters out of the next.
    PlanAxes axes;
    axes.kinds = c.kinds;
    axes.families = c.families;
    EXPECT_EQ(drawnOf(axes), c.drawn);
  }
}

}  // namespace
}  // namespace tests

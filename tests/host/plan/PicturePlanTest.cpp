#include "host/plan/PicturePlan.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/rules/PhoneRules.h"

namespace host {
namespace {

WidgetInfo smallWidget() {
  return WidgetInfo{"Moments", "Moments",    "", {widgetkit::WidgetFamily::systemSmall},
                    false,     std::nullopt, {}};
}

// Each accented picture is drawn in every tint of the axis, and only on an OS that has the
// tinted home screen; a picture in full color carries no tint.
TEST(PicturePlan, DrawsEachAccentedPictureInEveryTint) {
  const Color light{1, 1, 1}, dark{0.1, 0.2, 0.4};
  PlanAxes axes;
  axes.os = {{17, 0, 0}, {18, 0, 0}};
  axes.modes = {RenderMode::fullColor, RenderMode::accented};
  axes.tints = {light, dark};
  std::vector<std::pair<RenderMode, Color>> drawn;
  for (const PhoneSettings& launch : launchesOf(PhoneSettings{}, axes))
    for (const PlannedAsk& ask : planFor(launch, axes, {smallWidget()}))
      for (const PhoneSettings& picture : ask.pictures) {
        if (picture.mode == RenderMode::accented) {
          EXPECT_TRUE(hasAccentedMode(picture.os));
        }
        drawn.emplace_back(picture.mode, picture.tint);
      }
  const std::vector<std::pair<RenderMode, Color>> expected = {{RenderMode::fullColor, kWhite},
                                                              {RenderMode::fullColor, kWhite},
                                                              {RenderMode::accented, light},
                                                              {RenderMode::accented, dark}};
  EXPECT_EQ(drawn, expected);
}

// The slices of one count hold every key once between them, whichever machine cuts them: the
// hash is the set's own, not the standard library's.
TEST(PicturePlan, ShardsSplitASetIntoSlicesThatHoldEachPictureOnce) {
  std::vector<std::string> keys;
  for (const char* size : {"xSmall", "large", "accessibility5"})
    for (const char* device : {"393x852", "375x667"}) {
      PhoneSettings settings;
      settings.textSize = *names::parse<ui::ContentSizeCategory>(size);
      settings.device = *deviceProfile(device);
      keys.push_back(pictureKey(settings));
    }
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
  for (const std::size_t count : {1u, 2u, 5u}) {
    std::size_t held = 0;
    for (const std::string& key : keys)
      for (std::size_t index = 0; index < count; ++index)
        held += PlanShard{index, count}.holds(key);
    EXPECT_EQ(held, keys.size()) << count << " slices";
  }
  // FNV-1a of "a" is 0xaf63dc4c8601ec8c, a multiple of 4.
  EXPECT_TRUE((PlanShard{0, 2}.holds("a")));
  EXPECT_TRUE((PlanShard{0, 4}.holds("a")));
}

// Which widgets and families a plan draws, "kind family" each, in the plan's order.
std::vector<std::string> drawnOf(const PlanAxes& axes) {
  const std::vector<host::WidgetInfo> widgets = {
      {"A",
       "A",
       "",
       {widgetkit::WidgetFamily::systemSmall, widgetkit::WidgetFamily::systemMedium},
       false,
       std::nullopt,
       {}},
      {"B", "B", "", {widgetkit::WidgetFamily::systemSmall}, false, std::nullopt, {}},
  };
  std::vector<std::string> drawn;
  for (const auto& ask : host::planFor(host::PhoneSettings{}, axes, widgets))
    drawn.push_back(ask.settings.kind + " " + std::string(widgetkit::name(ask.settings.family)));
  return drawn;
}

TEST(PicturePlan, DrawsTheKindsAndFamiliesAskedForOfThoseTheWidgetsSupport) {
  struct Case {
    std::vector<std::string> kinds;
    std::vector<widgetkit::WidgetFamily> families;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      {{}, {}, {"A systemSmall", "A systemMedium", "B systemSmall"}},
      {{"B"}, {}, {"B systemSmall"}},
      {{}, {widgetkit::WidgetFamily::systemMedium}, {"A systemMedium"}},
      {{"B"}, {widgetkit::WidgetFamily::systemMedium}, {}},
      {{"C"}, {}, {}},
  };
  for (const Case& c : cases) {
    PlanAxes axes;
    axes.kinds = c.kinds;
    axes.families = c.families;
    EXPECT_EQ(drawnOf(axes), c.drawn);
  }
}

}  // namespace
}  // namespace host

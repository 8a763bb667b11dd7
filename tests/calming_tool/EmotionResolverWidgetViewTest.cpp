#include "calming_tool/EmotionResolverWidgetView.h"

#include <gtest/gtest.h>

#include "platform/foundation/ProcessInfo.h"
#include "platform/ui/Archive.h"
#include "platform/ui/NodeQueries.h"
#include "platform/ui/TreeText.h"
#include "tests/ui/DrawnViewTest.h"

namespace tests {
namespace {

using namespace tovel;

using foundation::OperatingSystemVersion;
using widgetkit::WidgetFamily;

class EmotionResolverWidgetViewTest : public DrawnViewTest {
 protected:
  static ui::Node drawn(Tools tool, WidgetFamily family, OperatingSystemVersion os) {
    return DrawnViewTest::drawn(EmotionResolverWidgetView({foundation::Date(), tool}), family, os);
  }
};

TEST_F(EmotionResolverWidgetViewTest, FromOS18TheAccentedFormIsTheTrueSide) {
  EXPECT_EQ(ui::treeText(drawn(Tools::joyRelease, WidgetFamily::systemSmall, {18, 0, 0})),
            R"(widgetURL url="tovel-app://open?emotionResolverTool=Joy%20release,%20through%20sound"
  containerBackground placement="widget" alignment="center"
    ZStack alignment="center"
      _ConditionalContent side="trueContent"
        AnyView
          _ClipEffect eoFill=false antialiased=false
            _OverlayModifier alignment="center"
              Color color="clear"
              _AspectRatioLayout aspectRatio=null contentMode="fill"
                widgetAccentedRenderingMode mode="accentedDesaturated"
                  resizable capInsets={"top":0,"leading":0,"bottom":0,"trailing":0} resizingMode="stretch"
                    Image name="Joy release" bundle=null
            Rectangle
    Color color="clear"
)");
}

TEST_F(EmotionResolverWidgetViewTest, BeforeOS17TheViewHasNoBackgroundAtAll) {
  EXPECT_EQ(
      ui::treeText(drawn(Tools::nonSleepDeepRest, WidgetFamily::systemSmall, {16, 9, 0})),
      R"(widgetURL url="tovel-app://open?emotionResolverTool=Re-energize%20with%20non-sleep%20deep%20rest"
  ZStack alignment="center"
    _ConditionalContent side="falseContent"
      _AspectRatioLayout aspectRatio=null contentMode="fill"
        resizable capInsets={"top":0,"leading":0,"bottom":0,"trailing":0} resizingMode="stretch"
          Image name="NSDR" bundle=null
)");
}

TEST_F(EmotionResolverWidgetViewTest, BeforeOS18ThePlainFormIsTheFalseSide) {
  EXPECT_EQ(
      ui::treeText(drawn(Tools::nonSleepDeepRest, WidgetFamily::systemMedium, {17, 5, 0})),
      R"(widgetURL url="tovel-app://open?emotionResolverTool=Re-energize%20with%20non-sleep%20deep%20rest"
  containerBackground placement="widget" alignment="center"
    ZStack alignment="center"
      _ConditionalContent side="falseContent"
        _AspectRatioLayout aspectRatio=null contentMode="fill"
          resizable capInsets={"top":0,"leading":0,"bottom":0,"trailing":0} resizingMode="stretch"
            Image name="NSDR-L" bundle=null
    Color color="clear"
)");
}

TEST_F(EmotionResolverWidgetViewTest, ArtworkByFamilyFormByOSAndOneLinkForAll) {
  struct Case {
    WidgetFamily family;
    OperatingSystemVersion os;
    const char* image;
    bool accented;
  };
  const Case cases[] = {
      {WidgetFamily::systemSmall, {16, 4, 0}, "Take a breath", false},
      {WidgetFamily::systemSmall, {16, 9, 0}, "Take a breath", false},
      {WidgetFamily::systemSmall, {17, 0, 0}, "Take a breath", false},
      {WidgetFamily::systemSmall, {17, 9, 0}, "Take a breath", false},
      {WidgetFamily::systemSmall, {18, 0, 0}, "Take a breath", true},
      {WidgetFamily::systemMedium, {16, 4, 0}, "Take a breath-L", false},
      {WidgetFamily::systemMedium, {17, 6, 1}, "Take a breath-L", false},
      {WidgetFamily::systemMedium, {18, 0, 0}, "Take a breath-L", true},
      {WidgetFamily::systemLarge, {16, 4, 0}, "Take a breath-L", false},
      {WidgetFamily::systemLarge, {18, 2, 0}, "Take a breath-L", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(widgetkit::name(c.family)) + " on " + c.os.text());
    const ui::Node node = drawn(Tools::takeABreath, c.family, c.os);
    const std::string tree = ui::treeText(node);
    EXPECT_EQ(ui::imagesInDrawingOrder(node), std::vector<std::string>{c.image});
    EXPECT_EQ(tree.find("widgetAccentedRenderingMode") != std::string::npos, c.accented);
    EXPECT_EQ(tree.find("AnyView") != std::string::npos, c.accented);
    EXPECT_EQ(ui::widgetURL(node), "tovel-app://open?emotionResolverTool=Take%20a%20breath");
    // A clear container background from 17.0 on, which the phone asks for; no other.
    EXPECT_EQ(tree.find("_BackgroundModifier"), std::string::npos);
    EXPECT_EQ(tree.find("containerBackground") != std::string::npos,
              (c.os >= OperatingSystemVersion{17, 0, 0}));
    EXPECT_EQ(ui::archive::decode(ui::archive::encode(node)), node);
  }
}

}  // namespace
}  // namespace tests

#include <gtest/gtest.h>

#include "platform/foundation/ProcessInfo.h"
#include "platform/ui/Archive.h"
#include "platform/ui/NodeQueries.h"
#include "platform/ui/TreeText.h"
#include "sos/SOSWidget.h"
#include "sos/SOSWidgetNoText.h"
#include "tests/ui/DrawnViewTest.h"

namespace tests {
namespace {

using namespace tovel;

using foundation::OperatingSystemVersion;
using widgetkit::WidgetFamily;

using SOSWidgetTest = DrawnViewTest;

TEST_F(SOSWidgetTest, FromOS18TheAccentedArtworkOnTheWhiteContainerBackground) {
  EXPECT_EQ(ui::treeText(drawn(SOSWidget(), WidgetFamily::systemSmall, {18, 0, 0})),
            R"(widgetURL url="tovel-app://open?sos=1"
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
                    Image name="sos-s-1" bundle=null
            Rectangle
    Color color="white"
)");
}

TEST_F(SOSWidgetTest, BeforeOS17ThePlainArtworkOnAPlainWhiteBackground) {
  EXPECT_EQ(ui::treeText(drawn(SOSWidgetNoText(), WidgetFamily::systemMedium, {16, 4, 0})),
            R"(widgetURL url="tovel-app://open?sos=1"
  _BackgroundModifier alignment="center"
    ZStack alignment="center"
      _ConditionalContent side="falseContent"
        _AspectRatioLayout aspectRatio=null contentMode="fill"
          resizable capInsets={"top":0,"leading":0,"bottom":0,"trailing":0} resizingMode="stretch"
            Image name="sos-l-2" bundle=null
    Color color="white"
)");
}

TEST_F(SOSWidgetTest, ArtworkByViewAndFamilyFormAndBackgroundByOS) {
  struct Case {
    WidgetFamily family;
    OperatingSystemVersion os;
    const char* withText;
    const char* noText;
    const char* side;
    ui::NodeKind background;
  };
  const Case cases[] = {
      {WidgetFamily::systemSmall,
       {16, 4, 0},
       "sos-s-1",
       "sos-s-2",
       "falseContent",
       ui::NodeKind::backgroundModifier},
      {WidgetFamily::systemSmall,
       {17, 1, 0},
       "sos-s-1",
       "sos-s-2",
       "falseContent",
       ui::NodeKind::containerBackground},
      {WidgetFamily::systemMedium,
       {17, 1, 0},
       "sos-l-1",
       "sos-l-2",
       "falseContent",
       ui::NodeKind::containerBackground},
      {WidgetFamily::systemMedium,
       {18, 0, 0},
       "sos-l-1",
       "sos-l-2",
       "trueContent",
       ui::NodeKind::containerBackground},
      {WidgetFamily::systemLarge,
       {16, 4, 0},
       "sos-l-1",
       "sos-l-2",
       "falseContent",
       ui::NodeKind::backgroundModifier},
      {WidgetFamily::accessoryCircular,
       {18, 0, 0},
       "sos-l-1",
       "sos-l-2",
       "trueContent",
       ui::NodeKind::containerBackground},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(widgetkit::name(c.family)) + " on " + c.os.text());
    const ui::Node withText = drawn(SOSWidget(), c.family, c.os);
    const ui::Node noText = drawn(SOSWidgetNoText(), c.family, c.os);
    EXPECT_EQ(ui::imagesInDrawingOrder(withText), std::vector<std::string>{c.withText});
    EXPECT_EQ(ui::imagesInDrawingOrder(noText), std::vector<std::string>{c.noText});
    for (const ui::Node* node : {&withText, &noText}) {
      EXPECT_EQ(ui::widgetURL(*node), "tovel-app://open?sos=1");
      EXPECT_EQ(node->children.at(0).kind, c.background);
      EXPECT_EQ(node->children[0].children.at(0).children.at(0).argument("side"),
                ui::Value(c.side));
      EXPECT_EQ(ui::archive::decode(ui::archive::encode(*node)), *node);
    }
  }
}

}  // namespace
}  // namespace tests

/*
 * Draws one widget view for chosen OS versions and families and compares the resulting node tree
 * with a text written out by hand. Three templates describe the tree, one for each range of OS
 * versions, and a table pairs a version and family with a template and an artwork name. One loop
 * draws the view, fills in the template and compares, then asks the same node for its images and
 * its link and sends it through the archive and back.
 */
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
  // The base function is called by its qualified name because this one hides it. The entry's date
  // is not fixed, so the expected trees must hold nothing that depends on it.
  static ui::Node drawn(Tools tool, WidgetFamily family, OperatingSystemVersion os) {
    return DrawnViewTest::drawn(EmotionResolverWidgetView({foundation::Date(), tool}), family, os);
  }
};

// Before 17.0 the artwork has no background at all; from 17.0 on a clear container
// background, which the phone asks for; from 18.0 the accented form of the artwork, clipped to
// its frame. Every form links to the tool.
constexpr const char* kNoBackground =
    R"(widgetURL url="tovel-app://open?emotionResolverTool=Take%20a%20breath"
  ZStack alignment="center"
    _ConditionalContent side="falseContent"
      _AspectRatioLayout aspectRatio=null contentMode="fill"
        resizable capInsets={"top":0,"leading":0,"bottom":0,"trailing":0} resizingMode="stretch"
          Image name="{artwork}" bundle=null
)";
constexpr const char* kClearContainerBackground =
    R"(widgetURL url="tovel-app://open?emotionResolverTool=Take%20a%20breath"
  containerBackground placement="widget" alignment="center"
    ZStack alignment="center"
      _ConditionalContent side="falseContent"
        _AspectRatioLayout aspectRatio=null contentMode="fill"
          resizable capInsets={"top":0,"leading":0,"bottom":0,"trailing":0} resizingMode="stretch"
            Image name="{artwork}" bundle=null
    Color color="clear"
)";
// Here the condition takes its true side. The artwork is laid over a clear color, and the
// Rectangle is the shape that the clip cuts to.
constexpr const char* kAccentedArtwork =
    R"(widgetURL url="tovel-app://open?emotionResolverTool=Take%20a%20breath"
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
                    Image name="{artwork}" bundle=null
            Rectangle
    Color color="clear"
)";

TEST_F(EmotionResolverWidgetViewTest, TreeByOSAndFamily) {
  struct Case {
    OperatingSystemVersion os;
    WidgetFamily family;
    const char* tree;
    const char* artwork;
  };
  // Versions lie on both sides of each change, 16.9 and 17.0, then 17.9 and 18.0, so a boundary
  // moved by one release fails a row. The small family takes the plain artwork name, while medium
  // and large share the one ending in -L.
  const Case cases[] = {
      {{16, 0, 0}, WidgetFamily::systemSmall, kNoBackground, "Take a breath"},
      {{16, 9, 0}, WidgetFamily::systemSmall, kNoBackground, "Take a breath"},
      {{17, 0, 0}, WidgetFamily::systemSmall, kClearContainerBackground, "Take a breath"},
      {{17, 9, 0}, WidgetFamily::systemSmall, kClearContainerBackground, "Take a breath"},
      {{18, 0, 0}, WidgetFamily::systemSmall, kAccentedArtwork, "Take a breath"},
      {{16, 9, 0}, WidgetFamily::systemMedium, kNoBackground, "Take a breath-L"},
      {{17, 0, 0}, WidgetFamily::systemMedium, kClearContainerBackground, "Take a breath-L"},
      {{17, 9, 0}, WidgetFamily::systemMedium, kClearContainerBackground, "Take a breath-L"},
      {{18, 0, 0}, WidgetFamily::systemMedium, kAccentedArtwork, "Take a breath-L"},
      {{16, 4, 0}, WidgetFamily::systemLarge, kNoBackground, "Take a breath-L"},
      {{18, 2, 0}, WidgetFamily::systemLarge, kAccentedArtwork, "Take a breath-L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(widgetkit::name(c.family)) + " on " + c.os.text());
    const ui::Node node = drawn(Tools::takeABreath, c.family, c.os);
    // The {artwork} marker is replaced before comparing, so on 18.0 the medium family's Image line
    // must name "Take a breath-L".
    EXPECT_EQ(ui::treeText(node), filledIn(c.tree, {{"artwork", c.artwork}}));
    EXPECT_EQ(ui::imagesInDrawingOrder(node), std::vector<std::string>{c.artwork});
    EXPECT_EQ(ui::widgetURL(node), "tovel-app://open?emotionResolverTool=Take%20a%20breath");
    // Decoding what was encoded must give an equal node, which this loop checks for the trees of
    // the three forms.
    EXPECT_EQ(ui::archive::decode(ui::archive::encode(node)), node);
  }
}

}  // namespace
}  // namespace tests

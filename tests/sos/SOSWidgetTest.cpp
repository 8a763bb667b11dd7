/*
 * Draws the two SOS widget views over a table of OS versions and families and compares each result
 * with a tree written out as text. Each template leaves the image name open as {artwork}; a table
 * row picks the template and the start of the name, and the test fills in the rest. The trees are
 * compared as whole strings, so indentation and line breaks inside the templates count.
 */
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

// The artwork on a white background: behind the view before 17.0, the container background
// from 17.0 on, and from 18.0 the accented form of the artwork, clipped to its frame.
constexpr const char* kPlainBackground = R"(widgetURL url="tovel-app://open?sos=1"
  _BackgroundModifier alignment="center"
    ZStack alignment="center"
      _ConditionalContent side="falseContent"
        _AspectRatioLayout aspectRatio=null contentMode="fill"
          resizable capInsets={"top":0,"leading":0,"bottom":0,"trailing":0} resizingMode="stretch"
            Image name="{artwork}" bundle=null
    Color color="white"
)";
// Only the second line differs from kPlainBackground: containerBackground with the widget
// placement stands where _BackgroundModifier did.
constexpr const char* kContainerBackground = R"(widgetURL url="tovel-app://open?sos=1"
  containerBackground placement="widget" alignment="center"
    ZStack alignment="center"
      _ConditionalContent side="falseContent"
        _AspectRatioLayout aspectRatio=null contentMode="fill"
          resizable capInsets={"top":0,"leading":0,"bottom":0,"trailing":0} resizingMode="stretch"
            Image name="{artwork}" bundle=null
    Color color="white"
)";
// The conditional takes its other branch here. The clear color is the base of the overlay and so
// sets its size; the filling image on top may spill over that, and the clip to the Rectangle cuts
// it off.
constexpr const char* kAccentedArtwork = R"(widgetURL url="tovel-app://open?sos=1"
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
    Color color="white"
)";

// Both views draw the same tree; the one with text shows artwork 1, the one without artwork 2,
// each in its small form ("sos-s-") on the small family and its large one ("sos-l-") elsewhere.
TEST_F(SOSWidgetTest, TreeByOSAndFamily) {
  struct Case {
    OperatingSystemVersion os;
    WidgetFamily family;
    const char* tree;
    // Only the start of a name: the test appends 1 or 2, so "sos-s-" becomes "sos-s-1" for the
    // view with text.
    const char* artwork;
  };
  // The versions sit on both sides of each change: 16.9 is still plain, 17.0 and 17.9 use the
  // container, 18.0 is accented. The last row holds an accessory family to the large artwork too.
  const Case cases[] = {
      {{16, 9, 0}, WidgetFamily::systemSmall, kPlainBackground, "sos-s-"},
      {{17, 0, 0}, WidgetFamily::systemSmall, kContainerBackground, "sos-s-"},
      {{17, 9, 0}, WidgetFamily::systemSmall, kContainerBackground, "sos-s-"},
      {{18, 0, 0}, WidgetFamily::systemSmall, kAccentedArtwork, "sos-s-"},
      {{16, 9, 0}, WidgetFamily::systemMedium, kPlainBackground, "sos-l-"},
      {{17, 0, 0}, WidgetFamily::systemMedium, kContainerBackground, "sos-l-"},
      {{17, 9, 0}, WidgetFamily::systemMedium, kContainerBackground, "sos-l-"},
      {{18, 0, 0}, WidgetFamily::systemMedium, kAccentedArtwork, "sos-l-"},
      {{16, 4, 0}, WidgetFamily::systemLarge, kPlainBackground, "sos-l-"},
      {{18, 0, 0}, WidgetFamily::accessoryCircular, kAccentedArtwork, "sos-l-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(widgetkit::name(c.family)) + " on " + c.os.text());
    // The image list must equal a list of one name, so a second image fails even if the right one
    // is drawn. The last check requires a node to survive encoding and decoding unchanged.
    const auto expect = [&](const ui::Node& node, const std::string& artwork) {
      EXPECT_EQ(ui::treeText(node), filledIn(c.tree, {{"artwork", artwork}}));
      EXPECT_EQ(ui::imagesInDrawingOrder(node), std::vector<std::string>{artwork});
      EXPECT_EQ(ui::widgetURL(node), "tovel-app://open?sos=1");
      EXPECT_EQ(ui::archive::decode(ui::archive::encode(node)), node);
    };
    expect(drawn(SOSWidget(), c.family, c.os), std::string(c.artwork) + "1");
    expect(drawn(SOSWidgetNoText(), c.family, c.os), std::string(c.artwork) + "2");
  }
}

}  // namespace
}  // namespace tests

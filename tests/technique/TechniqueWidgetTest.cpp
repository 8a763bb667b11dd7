/*
 * Draws the technique widget from a WidgetTechnique record and an index, for a chosen widget
 * family and system version, and compares the resulting node tree with the expected one. One test
 * matches the whole tree as text, filling the picture name and font size of each case into a
 * template. The others query the drawn tree for its images, texts and link. The record supplies
 * the text and the link, while the index and the family settle which picture is named.
 */
#include "technique/TechniqueWidget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Archive.h"
#include "platform/ui/NodeQueries.h"
#include "platform/ui/TreeText.h"
#include "tests/ui/DrawnViewTest.h"

namespace tests {
namespace {

using namespace tovel;

using foundation::OperatingSystemVersion;
using widgetkit::WidgetFamily;

// The id and the colour are fixed, so a test that uses this varies just the text and the link. The
// "7" here has no bearing on the picture, whose number comes from the index given to
// TechniqueWidget.
WidgetTechnique technique(std::string text, std::string url) {
  return WidgetTechnique{"7", std::move(text), "#CDF1FF", std::move(url)};
}

class TechniqueWidgetTest : public DrawnViewTest {
 protected:
  // The node `levels` steps down the first children from `node`.
  static const ui::Node& descend(const ui::Node& node, int levels) {
    // With levels 0 the node itself comes back; with 2 it is the first child of the first child.
    // The result refers into the given tree, so that tree must outlive it.
    return levels == 0 ? node : descend(node.children.at(0), levels - 1);
  }
};

// Before 17.0 the clear background draws behind the view; from 17.0 on it is the container
// background. A small widget has the small picture and the smaller font.
constexpr const char* kBackgroundBehind = R"(widgetURL url="tovel-technique-widget://2"
  _BackgroundModifier alignment="center"
    ZStack alignment="center"
      widgetAccentable isAccentable=true
        _AspectRatioLayout aspectRatio=null contentMode="fill"
          resizable capInsets={"top":0,"leading":0,"bottom":0,"trailing":0} resizingMode="stretch"
            Image name="{picture}" bundle=null
      _PaddingLayout edges="all" insets=null
        _EnvironmentKeyWritingModifier key="font" value={"custom":"EuclidCircularB-Medium","size":{size}}
          _EnvironmentKeyWritingModifier key="multilineTextAlignment" value="center"
            foregroundColor color="white"
              Text verbatim="If I notice signs of anger, then I name 3 blue things around me."
    Color color="clear"
)";
// Differs from kBackgroundBehind in its second line alone, so a change to the shared content has
// to be made in both templates.
constexpr const char* kContainerBackground = R"(widgetURL url="tovel-technique-widget://2"
  containerBackground placement="widget" alignment="center"
    ZStack alignment="center"
      widgetAccentable isAccentable=true
        _AspectRatioLayout aspectRatio=null contentMode="fill"
          resizable capInsets={"top":0,"leading":0,"bottom":0,"trailing":0} resizingMode="stretch"
            Image name="{picture}" bundle=null
      _PaddingLayout edges="all" insets=null
        _EnvironmentKeyWritingModifier key="font" value={"custom":"EuclidCircularB-Medium","size":{size}}
          _EnvironmentKeyWritingModifier key="multilineTextAlignment" value="center"
            foregroundColor color="white"
              Text verbatim="If I notice signs of anger, then I name 3 blue things around me."
    Color color="clear"
)";

TEST_F(TechniqueWidgetTest, TreeByOSAndFamily) {
  struct Case {
    OperatingSystemVersion os;
    WidgetFamily family;
    // A template whose {picture} and {size} are still to be filled in from the two members below.
    const char* tree;
    const char* picture;
    const char* size;
  };
  // 16.9 and 17.0 lie on either side of the version at which the background moves. The large
  // family expects the same picture and font size as the medium one.
  const Case cases[] = {
      {{16, 9, 0}, WidgetFamily::systemSmall, kBackgroundBehind, "technique-bg-7", "13"},
      {{17, 0, 0}, WidgetFamily::systemSmall, kContainerBackground, "technique-bg-7", "13"},
      {{18, 0, 0}, WidgetFamily::systemSmall, kContainerBackground, "technique-bg-7", "13"},
      {{16, 9, 0}, WidgetFamily::systemMedium, kBackgroundBehind, "technique-bg-7-L", "18"},
      {{17, 0, 0}, WidgetFamily::systemMedium, kContainerBackground, "technique-bg-7-L", "18"},
      {{18, 0, 0}, WidgetFamily::systemMedium, kContainerBackground, "technique-bg-7-L", "18"},
      {{16, 9, 9}, WidgetFamily::systemLarge, kBackgroundBehind, "technique-bg-7-L", "18"},
      {{18, 0, 0}, WidgetFamily::systemLarge, kContainerBackground, "technique-bg-7-L", "18"},
  };
  // The loading record has the id "2" and a link ending in 2, while the index is 7. The expected
  // trees hold both numbers, so a view that mixed up id and index would fail.
  const TechniqueWidget view(WidgetTechnique::loading, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(widgetkit::name(c.family)) + " on " + c.os.text());
    const ui::Node node = drawn(view, c.family, c.os);
    EXPECT_EQ(ui::treeText(node), filledIn(c.tree, {{"picture", c.picture}, {"size", c.size}}));
    EXPECT_EQ(ui::imagesInDrawingOrder(node), std::vector<std::string>{c.picture});
    EXPECT_EQ(ui::widgetURL(node), "tovel-technique-widget://2");
    // Encoding and decoding the tree must lose nothing, including the null arguments and the
    // nested font value.
    EXPECT_EQ(ui::archive::decode(ui::archive::encode(node)), node);
  }
}

TEST_F(TechniqueWidgetTest, PictureNameCarriesTheIndexUnclamped) {
  struct Case {
    // Sixty-four bits wide, so that the extreme value below can be passed through unchanged.
    std::int64_t index;
    const char* small;
  };
  // A negative index keeps its own sign after the name's dash, hence the two dashes for -1. The
  // lowest 64-bit integer has no positive counterpart, so it also shows that no sign change takes
  // place on the way.
  const Case cases[] = {
      {7, "technique-bg-7"},
      {10, "technique-bg-10"},
      {0, "technique-bg-0"},
      {-1, "technique-bg--1"},
      {std::numeric_limits<std::int64_t>::min(), "technique-bg--9223372036854775808"},
  };
  for (const Case& c : cases) {
    const TechniqueWidget view(WidgetTechnique::loading, c.index);
    EXPECT_EQ(ui::imagesInDrawingOrder(drawn(view, WidgetFamily::systemSmall)),
              std::vector<std::string>{c.small});
    // The medium picture is the small one's name with "-L" added, whatever the index.
    EXPECT_EQ(ui::imagesInDrawingOrder(drawn(view, WidgetFamily::systemMedium)),
              std::vector<std::string>{std::string(c.small) + "-L"});
  }
}

TEST_F(TechniqueWidgetTest, AnEmptyTextIsStillATextInFrontOfThePicture) {
  const ui::Node node = drawn(TechniqueWidget(technique("", "tovel-technique-widget://7"), 1),
                              WidgetFamily::systemSmall);
  EXPECT_EQ(ui::textsInDrawingOrder(node), std::vector<std::string>{""});
  // Two steps down from the link node pass the background modifier and reach the ZStack, whose
  // first child lies behind its second.
  const ui::Node& stack = descend(node, 2);
  // Stops the test here if a child is missing, since the next lines index both.
  ASSERT_EQ(stack.children.size(), 2u);
  EXPECT_EQ(ui::imagesInDrawingOrder(stack.children[0]).size(), 1u);
  EXPECT_EQ(ui::textsInDrawingOrder(stack.children[1]), std::vector<std::string>{""});
}

TEST_F(TechniqueWidgetTest, ALinkThatDoesNotParseLeavesTheWidgetWithoutOne) {
  for (const char* url : {"", "http://host:port"}) {
    SCOPED_TRACE(url);
    // Checks the test's own premise: if one of these strings ever parsed, the expectations below
    // would mean nothing.
    ASSERT_FALSE(foundation::URL::fromString(url));
    const ui::Node withLink =
        drawn(TechniqueWidget(technique("Breathe", "tovel-technique-widget://7"), 3),
              WidgetFamily::systemMedium);
    const ui::Node withoutLink =
        drawn(TechniqueWidget(technique("Breathe", url), 3), WidgetFamily::systemMedium);
    EXPECT_EQ(ui::widgetURL(withoutLink), std::nullopt);
    // The link node stays at the root of the tree, with a null url argument.
    EXPECT_TRUE(withoutLink.argument("url").isNull());
    // Nothing else about the widget changes.
    EXPECT_EQ(withoutLink.children, withLink.children);
  }
}

}  // namespace
}  // namespace tests

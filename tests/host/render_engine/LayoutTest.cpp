/*
 * Lays out small widget trees and compares the resulting frames with rectangles worked out by
 * hand, in points, without drawing anything. A request goes into layout, which returns the
 * widget's bounds, its content area and a tree of frames; at walks down that tree by child index,
 * and expectRect compares a frame with its rectangle. The hand-worked numbers start from 338 by
 * 158 points for the medium widget and 158 by 158 for the small one on the default device.
 */
#include "host/render_engine/Layout.h"

#include <gtest/gtest.h>

#include "platform/ui/Toolkit.h"
#include "samples/WidgetViews.h"
#include "tests/host/render_engine/RenderFixtures.h"

namespace host::render::engine {
namespace {

using samples::request;
using samples::techniqueView;
using samples::toolView;
using tests::filledImage;
using tests::node;
using widgetkit::WidgetFamily;

// Follows child indexes down from root: {0, 1} is the second child of the first child, and an
// empty path is root itself. The result refers into the tree, so the layout must outlive it.
const Frame& at(const Frame& root, std::initializer_list<int> path) {
  const Frame* frame = &root;
  for (int index : path) frame = &frame->children.at(index);
  return *frame;
}

// A hundredth of a point absorbs rounding in the expected values: (158 - 338.31) / 2 is -90.155,
// written as -90.15 below.
void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01);
  EXPECT_NEAR(actual.y, expected.y, 0.01);
  EXPECT_NEAR(actual.width, expected.width, 0.01);
  EXPECT_NEAR(actual.height, expected.height, 0.01);
}

using LayoutTest = tests::WidgetPicturesTest;

TEST_F(LayoutTest, AspectFillCoversTheOfferedSpaceKeepingItsProportions) {
  struct Case {
    const char* picture;
    WidgetFamily family;
    Rect expected;
  };
  // Filling scales by the larger ratio and centres the result: the square becomes 338 by 338 in a
  // space 158 high, so y is (158 - 338) / 2 = -90. In the last case both picture and widget are
  // square, and nothing overflows.
  const Case cases[] = {
      // A square picture in the wide medium widget overflows above and below.
      {"square", WidgetFamily::systemMedium, {0, -90, 338, 338}},
      // A wide picture in the square small widget overflows left and right.
      {"technique-bg-7-L", WidgetFamily::systemSmall, {-90.15, 0, 338.31, 158}},
      {"technique-bg-7", WidgetFamily::systemSmall, {0, 0, 158, 158}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    const WidgetLayout laidOut =
        layout(request(filledImage(c.picture), c.family, assets->directory()));
    expectRect(laidOut.root.rect, c.expected);
    expectRect(at(laidOut.root, {0, 0}).rect, c.expected);  // the stretched image itself
  }
}

// A picture that fills past its proposal makes the stack as large as it is, yet the stack
// offers its other children what it was offered: the overshoot goes to none of them.
TEST_F(LayoutTest, AStackOffersEachChildItsOwnProposalNotWhatAFillingPictureTook) {
  struct Case {
    const char* name;
    const char* device;
    WidgetFamily family;
    Rect picture;
  };
  // On the smaller device the medium widget is 321 by 148 points. Filling its width takes a height
  // of 149.918, so 1.918 points spill over and y is -0.959.
  const Case cases[] = {
      {"two points taller", "375x667", WidgetFamily::systemMedium, {0, -0.959, 321, 149.918}},
      {"far wider", "393x852", WidgetFamily::systemSmall, {-90.15, 0, 338.31, 158}},
  };
  // Too long for the widget, so the text's height depends on what it is offered.
  const std::string text(400, 'a');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ui::Node tree = node(ui::NodeKind::zStack, {{"alignment", "center"}},
                               {filledImage("technique-bg-7-L"), node(ui::NodeKind::rectangle),
                                ui::resolve(ui::Text(text), {})});
    const WidgetLayout laidOut =
        layout(request(tree, c.family, assets->directory(), "16.4", c.device));
    expectRect(laidOut.root.rect, c.picture);
    expectRect(at(laidOut.root, {0}).rect, c.picture);
    // A rectangle takes just what it is offered, so its frame shows the proposal directly.
    expectRect(at(laidOut.root, {1}).rect, laidOut.bounds);
    EXPECT_LE(at(laidOut.root, {2}).rect.height, laidOut.bounds.height);
  }
}

TEST_F(LayoutTest, OverlayTakesItsBaseSizeAndCentresTheOverlay) {
  const WidgetLayout laidOut = layout(request(toolView(WidgetFamily::systemMedium, "18.0"),
                                              WidgetFamily::systemMedium, assets->directory()));
  // widgetURL > containerBackground > ZStack > _ConditionalContent > AnyView > _ClipEffect
  const Frame& clip = at(laidOut.root, {0, 0, 0, 0, 0});
  // The path counts wrapper nodes; this stops the test before wrong frames are measured if the
  // tree's shape changes.
  ASSERT_EQ(clip.kind, ui::NodeKind::clipEffect);
  expectRect(clip.rect, {0, 0, 338, 158});
  expectRect(at(clip, {1}).rect, {0, 0, 338, 158});     // the clip shape: the base's bounds
  expectRect(at(clip, {0, 0}).rect, {0, 0, 338, 158});  // Color.clear, the base
  // The wide artwork covers the base, its overflow shared left and right.
  expectRect(at(clip, {0, 1}).rect, {-0.153, 0, 338.306, 158});
}

TEST_F(LayoutTest, ContentMarginsFollowTheOSAndTheConfiguration) {
  struct Case {
    const char* os;
    bool marginsDisabled;
    Rect content;
  };
  // Margins of 16 points a side leave 338 - 32 = 306 by 158 - 32 = 126. They apply from 17.0 on
  // unless disabled; on 16.4 the content is the whole widget even with the flag off.
  const Case cases[] = {
      {"16.4", false, {0, 0, 338, 158}}, {"17.0", false, {16, 16, 306, 126}},
      {"17.0", true, {0, 0, 338, 158}},  {"18.0", false, {16, 16, 306, 126}},
      {"18.0", true, {0, 0, 338, 158}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.os) + (c.marginsDisabled ? " disabled" : ""));
    // Compares text, not numbers: "16.4" sorts before "17", and "17.0" after it because it is
    // longer. This fits versions with two-digit majors, as here.
    const bool os17 = std::string_view(c.os) >= "17";
    RenderRequest r = request(techniqueView("Breathe", 8, WidgetFamily::systemMedium, c.os),
                              WidgetFamily::systemMedium, assets->directory(), c.os);
    r.contentMarginsDisabled = c.marginsDisabled;
    const WidgetLayout laidOut = layout(r);
    expectRect(laidOut.content, c.content);
    const Frame& background = at(laidOut.root, {0});
    const Frame& stack = at(background, {0});
    // The stack is offered the content's space: the square picture covers its width.
    EXPECT_NEAR(stack.rect.width, c.content.width, 0.01);
    // Height and y are left out, since with margins the square picture makes the stack 306 high in
    // a space of 126.
    EXPECT_NEAR(stack.rect.x, c.content.x, 0.01);
    // The container background is full bleed; the plain background sits behind its content.
    expectRect(at(background, {1}).rect, os17 ? laidOut.bounds : stack.rect);
  }
}

TEST_F(LayoutTest, PaddingInsetsItsContent) {
  const auto padded = [](ui::Value edges, ui::Value insets) {
    return node(ui::NodeKind::paddingLayout, {{"edges", edges}, {"insets", insets}},
                {node(ui::NodeKind::color, {{"color", "white"}})});
  };
  struct Case {
    const char* name;
    ui::Node tree;
    Rect content;
  };
  // In 158 by 158, the explicit insets give x = leading = 2, y = top = 1, width 158 - 2 - 4 = 152
  // and height 158 - 1 - 3 = 154. With top and leading only, 158 - 16 = 142 is left both ways.
  const Case cases[] = {
      {"default amount on every edge", padded("all", nullptr), {16, 16, 126, 126}},
      {"explicit amounts",
       padded("all", ui::Value::Object{{"top", 1}, {"leading", 2}, {"bottom", 3}, {"trailing", 4}}),
       {2, 1, 152, 154}},
      {"listed edges only",
       padded(ui::Value::Array{"top", "leading"}, nullptr),
       {16, 16, 142, 142}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WidgetLayout laidOut =
        layout(request(c.tree, WidgetFamily::systemSmall, assets->directory()));
    // The padded frame keeps the full size because a color takes all the space it is offered; only
    // the child shrinks.
    expectRect(laidOut.root.rect, {0, 0, 158, 158});
    expectRect(at(laidOut.root, {0}).rect, c.content);
  }
}

TEST_F(LayoutTest, TextStaysInsideItsPaddingAndIsCentredInTheStack) {
  struct Case {
    const char* text;
    WidgetFamily family;
  };
  // Has to outlive the cases, which keep a pointer into it.
  const std::string longText(600, 'a');
  const Case cases[] = {
      {"I breathe in calm", WidgetFamily::systemSmall},
      {"When I feel overwhelmed, then I will pause and take three slow breaths",
       WidgetFamily::systemMedium},
      {longText.c_str(), WidgetFamily::systemSmall},
      {"", WidgetFamily::systemSmall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const WidgetLayout laidOut =
        layout(request(techniqueView(c.text, 8, c.family, "18.0"), c.family, assets->directory()));
    const Frame& stack = at(laidOut.root, {0, 0});
    const Frame& padding = at(stack, {1});
    const Frame& text = at(padding, {0, 0, 0, 0});
    ASSERT_EQ(text.kind, ui::NodeKind::text);
    const Rect& widget = laidOut.bounds;
    // Short text is smaller than the padded space, so these are limits, not equalities: in the
    // small widget x runs from 16 to 142.
    EXPECT_GE(text.rect.x, widget.x + 16 - 0.01);
    EXPECT_LE(text.rect.maxX(), widget.maxX() - 16 + 0.01);
    EXPECT_GE(text.rect.y, widget.y + 16 - 0.01);
    EXPECT_LE(text.rect.maxY(), widget.maxY() - 16 + 0.01);
    // Centred in the widget, however far the covering picture reaches past it.
    EXPECT_NEAR(text.rect.x + text.rect.width / 2, widget.width / 2, 0.01);
    EXPECT_NEAR(text.rect.y + text.rect.height / 2, widget.height / 2, 0.01);
  }
}

TEST_F(LayoutTest, StackAlignsItsChildren) {
  const auto stacked = [](ui::Alignment alignment) {
    return ui::resolve(
        ui::ZStack(alignment, ui::Color::white, ui::Text("Hi").padding(ui::EdgeSet::all, 10)), {});
  };
  struct Case {
    ui::Alignment alignment;
    bool left, top;
  };
  const Case cases[] = {{ui::Alignment::topLeading, true, true},
                        {ui::Alignment::bottomTrailing, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(names::name(c.alignment));
    const WidgetLayout laidOut =
        layout(request(stacked(c.alignment), WidgetFamily::systemSmall, assets->directory()));
    // Child 1 is the padding around the text, so its edge meets the corner and the text itself
    // starts 10 points further in. The color makes the stack as large as the widget, which leaves
    // room to align.
    const Rect& text = at(laidOut.root, {1}).rect;
    EXPECT_NEAR(c.left ? text.x : text.maxX(), c.left ? 0 : 158, 0.01);
    EXPECT_NEAR(c.top ? text.y : text.maxY(), c.top ? 0 : 158, 0.01);
  }
}

TEST_F(LayoutTest, MalformedTreesAndUnknownSizesAreErrors) {
  struct Case {
    const char* name;
    ui::Node tree;
    WidgetFamily family;
  };
  // The overlay has a base but no second child, the padding has no child, and the unknown kind is
  // one past the last named one. The last tree is valid, so only its family can cause the error.
  const Case cases[] = {
      {"overlay without its overlay",
       node(ui::NodeKind::overlayModifier, {{"alignment", "center"}},
            {node(ui::NodeKind::rectangle)}),
       WidgetFamily::systemSmall},
      {"padding without content", node(ui::NodeKind::paddingLayout), WidgetFamily::systemSmall},
      {"unknown node", node(ui::NodeKind(std::size(ui::kNodeKindNames))),
       WidgetFamily::systemSmall},
      {"family without a size", node(ui::NodeKind::rectangle), WidgetFamily::accessoryCircular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(layout(request(c.tree, c.family, assets->directory())), RenderError);
  }
}

}  // namespace
}  // namespace host::render::engine

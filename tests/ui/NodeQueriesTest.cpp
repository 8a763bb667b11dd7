/*
 * Checks the queries that read facts out of a resolved tree without drawing it: its images and
 * texts in drawing order, and its link. Trees are built from toolkit views and resolved under a
 * default environment.
 */
#include "platform/ui/NodeQueries.h"

#include <gtest/gtest.h>

#include "platform/ui/Toolkit.h"

namespace ui {
namespace {

TEST(NodeQueries, ImagesAndTextsComeBackToFront) {
  // A background comes before its content and an overlay after it, whatever the order in the node.
  // The empty text is still listed, after the container background behind it.
  const auto tree =
      ZStack(Alignment::center, Image("base").background(Image("behind base")),
             Text("over").overlay(Image("over text")), Image("clipped").clipped(),
             Text("").containerBackground(ContainerBackgroundPlacement::widget, Alignment::center,
                                          [] { return Text("full bleed"); }));
  const Node node = resolve(tree, {});
  EXPECT_EQ(imagesInDrawingOrder(node),
            (std::vector<std::string>{"behind base", "base", "over text", "clipped"}));
  EXPECT_EQ(textsInDrawingOrder(node), (std::vector<std::string>{"over", "full bleed", ""}));
}

TEST(NodeQueries, TheOutermostWidgetURLIsTheLink) {
  const auto link = [](const char* text) { return foundation::URL::fromString(text); };
  struct Case {
    Node node;
    std::optional<std::string> expected;
  };
  // The outer of two links wins, a null one counts as no link, and a link inside a stack's second
  // child is still found.
  const Case cases[] = {
      {resolve(Color::clear, {}), std::nullopt},
      {resolve(Color::clear.widgetURL(std::nullopt), {}), std::nullopt},
      {resolve(Color::clear.widgetURL(link("a://inner")).padding().widgetURL(link("b://outer")),
               {}),
       "b://outer"},
      {resolve(ZStack(Alignment::center, Color::clear, Color::clear.widgetURL(link("c://deep"))),
               {}),
       "c://deep"},
  };
  for (const Case& c : cases) EXPECT_EQ(widgetURL(c.node), c.expected);
}

}  // namespace
}  // namespace ui

/*
 * Checks how toolkit views resolve into nodes, mostly by comparing the indented tree text.
 * Resolving builds a view's body under the environment of its place in the tree, and a modifier
 * that writes a value changes it for what lies below. Views and modifiers with a body leave no
 * node of their own, whereas built-in modifiers, conditionals and AnyView do. Two small types made
 * for these tests, one reading the environment and one writing it, show the two sides meeting.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui/Toolkit.h"
#include "platform/ui/TreeText.h"

namespace ui {
namespace {

using widgetkit::WidgetFamily;

// Sets the family alone, so the font stays unset and FamilyLabel reads "no font" unless a modifier
// supplies one.
EnvironmentValues inFamily(WidgetFamily family) {
  EnvironmentValues environment;
  environment.widgetFamily = family;
  return environment;
}

// Reads the family and the font while its body is built, never at construction.
struct FamilyLabel : ViewModifiers<FamilyLabel> {
  // Holds which member to read, not its value. The value is looked up by wrappedValue() in the
  // body, so one label can give different texts in different places.
  Environment<WidgetFamily> _family{&EnvironmentValues::widgetFamily};
  Environment<std::optional<Font>> _font{&EnvironmentValues::font};

  Text body() const {
    const auto& font = _font.wrappedValue();
    return Text(std::string(widgetkit::name(_family.wrappedValue())) + " " +
                (font ? font->name() : "no font"));
  }
};

// Needs no base class, only a body that takes the content. The content is a placeholder for the
// modified view, so the font written here also reaches that view when it is resolved.
struct Bold {
  ModifiedContent<ViewModifierContent, EnvironmentKeyWritingModifier<std::optional<Font>>> body(
      const ViewModifierContent& content) const {
    return content.font(Font::custom("Bold", 12));
  }
};

TEST(Environment, IsReadWhileTheBodyIsBuiltUnderTheEnvironmentOfItsPlace) {
  const FamilyLabel label;
  // The same label stands in the stack twice. Only the second lies below a font, so only it reads
  // "Serif", and the font doesn't leak to its sibling.
  const auto tree = ZStack(Alignment::center, label, label.font(Font::custom("Serif", 9)));

  EXPECT_EQ(
      treeText(resolve(tree, inFamily(WidgetFamily::systemMedium))),
      "ZStack alignment=\"center\"\n"
      "  Text verbatim=\"systemMedium no font\"\n"
      "  _EnvironmentKeyWritingModifier key=\"font\" value={\"custom\":\"Serif\",\"size\":9}\n"
      "    Text verbatim=\"systemMedium Serif\"\n");
  EXPECT_EQ(treeText(resolve(label, inFamily(WidgetFamily::systemLarge))),
            "Text verbatim=\"systemLarge no font\"\n");
  // Outside any body the defaults are read, and a finished build leaves none behind.
  EXPECT_EQ(currentEnvironment().widgetFamily, WidgetFamily::systemSmall);
  // Serif was set during the build above, so a font found here would mean the environment wasn't
  // restored.
  EXPECT_FALSE(currentEnvironment().font);
}

TEST(ViewModifier, IsResolvedThroughItsBodyWithNoNodeOfItsOwn) {
  // Padding is applied last and becomes the root. Neither FamilyLabel nor Bold shows up as a node,
  // but Bold's font lies above the label's text, which therefore reads "Bold".
  const auto tree = FamilyLabel().modifier(Bold()).padding();
  EXPECT_EQ(
      treeText(resolve(tree, inFamily(WidgetFamily::systemSmall))),
      "_PaddingLayout edges=\"all\" insets=null\n"
      "  _EnvironmentKeyWritingModifier key=\"font\" value={\"custom\":\"Bold\",\"size\":12}\n"
      "    Text verbatim=\"systemSmall Bold\"\n");
}

TEST(ConditionalContent, BuildsOnlyTheSideTakenAndRecordsIt) {
  struct Case {
    bool condition;
    std::string expected;
  };
  const Case cases[] = {
      {true, "_ConditionalContent side=\"trueContent\"\n  AnyView\n    Color color=\"clear\"\n"},
      {false, "_ConditionalContent side=\"falseContent\"\n  Text verbatim=\"\"\n"},
  };
  for (const Case& c : cases) {
    // Both closures raise this counter, so 1 means that exactly one ran; the side not taken must
    // not even be constructed.
    int built = 0;
    // The closures return different types, AnyView and Text. The conditional keeps both possible
    // and its node records the side as an argument.
    const auto conditional = buildEither(
        c.condition, [&] { return ++built, AnyView(Color::clear); },
        [&] { return ++built, Text(""); });
    EXPECT_EQ(built, 1);
    EXPECT_EQ(conditional.isTrueContent(), c.condition);
    EXPECT_EQ(treeText(resolve(conditional, {})), c.expected);
  }
}

TEST(TypeErasure, AnyViewIsANodeAndSomeViewIsNone) {
  // SomeView hides the type without leaving a trace in the tree, unlike AnyView below, which adds
  // a node.
  const SomeView some = Text("a").padding();
  // A copy outlives the view it was made from, and stays one AnyView, not one wrapped in another.
  const AnyView copy = [&] {
    const AnyView any(some);
    // An AnyView is itself a view, so this could be taken as a request to erase it again; the
    // expected tree with a single AnyView rules that out. The local one is gone once the lambda
    // returns.
    return AnyView(any);
  }();
  EXPECT_EQ(treeText(resolve(some, {})),
            "_PaddingLayout edges=\"all\" insets=null\n  Text verbatim=\"a\"\n");
  EXPECT_EQ(treeText(resolve(copy, {})),
            "AnyView\n  _PaddingLayout edges=\"all\" insets=null\n    Text verbatim=\"a\"\n");
  // The erased view still reads the environment it is resolved under.
  const SomeView label = FamilyLabel();
  // The label was erased before any environment was given, so the family in its text can only come
  // from this resolve.
  EXPECT_EQ(resolve(label, inFamily(WidgetFamily::systemMedium)).argument("verbatim"),
            Value("systemMedium no font"));
}

// Every modifier with the arguments it takes, each nested in the order applied.
TEST(Modifiers, EachMakesItsNodeWithItsArgumentsInOrder) {
  // Values differ from edge to edge, so that swapped insets would show in the expected text.
  const auto image = Image("art")
                         .resizable(EdgeInsets{1, 2, 3, 4}, Image::ResizingMode::tile)
                         .widgetAccentedRenderingMode(std::nullopt)
                         .aspectRatio(1.5, ContentMode::fit)
                         .widgetAccentable(false);
  const auto text = Text("t")
                        .foregroundColor(std::nullopt)
                        .foregroundColor(Color::black)
                        .multilineTextAlignment(TextAlignment::trailing)
                        .font(std::nullopt)
                        .padding(EdgeSet{Edge::top, Edge::trailing}, 5);
  // The two widgetURL calls both stay as nodes: a later modifier wraps an earlier one and doesn't
  // replace it.
  const auto tree = ZStack(Alignment::bottomLeading, image, text)
                        .overlay(Rectangle(), Alignment::top)
                        .clipShape(Rectangle(), FillStyle{.eoFill = true, .antialiased = true})
                        .background(Color::white, Alignment::trailing)
                        .containerBackground(ContainerBackgroundPlacement::widget,
                                             Alignment::center, [] { return Color::clear; })
                        .widgetURL(foundation::URL::fromString("x://y"))
                        .widgetURL(std::nullopt);

  // The last modifier applied is the outermost line. Where a node has two children, the content
  // comes first and the overlay, clip shape or background after it at the same indent, so the four
  // closing lines belong to ever more outward modifiers. Padding of 5 on top and trailing gives
  // insets of 5 there and 0 elsewhere.
  EXPECT_EQ(treeText(resolve(tree, {})),
            "widgetURL url=null\n"
            "  widgetURL url=\"x://y\"\n"
            "    containerBackground placement=\"widget\" alignment=\"center\"\n"
            "      _BackgroundModifier alignment=\"trailing\"\n"
            "        _ClipEffect eoFill=true antialiased=true\n"
            "          _OverlayModifier alignment=\"top\"\n"
            "            ZStack alignment=\"bottomLeading\"\n"
            "              widgetAccentable isAccentable=false\n"
            "                _AspectRatioLayout aspectRatio=1.5 contentMode=\"fit\"\n"
            "                  widgetAccentedRenderingMode mode=null\n"
            "                    resizable capInsets={\"top\":1,\"leading\":2,\"bottom\":3,"
            "\"trailing\":4} resizingMode=\"tile\"\n"
            "                      Image name=\"art\" bundle=null\n"
            "              _PaddingLayout edges=[\"top\",\"trailing\"] insets={\"top\":5,"
            "\"leading\":0,\"bottom\":0,\"trailing\":5}\n"
            "                _EnvironmentKeyWritingModifier key=\"font\" value=null\n"
            "                  _EnvironmentKeyWritingModifier key=\"multilineTextAlignment\" "
            "value=\"trailing\"\n"
            "                    foregroundColor color=\"black\"\n"
            "                      foregroundColor color=null\n"
            "                        Text verbatim=\"t\"\n"
            "            Rectangle\n"
            "          Rectangle\n"
            "        Color color=\"white\"\n"
            "      Color color=\"clear\"\n");
}

TEST(Modifiers, ClippedCutsAtTheRectangleWithoutAntialiasing) {
  // clipped() has no node type of its own: it yields the same _ClipEffect as clipShape, with a
  // Rectangle as second child and both fill flags false.
  EXPECT_EQ(treeText(resolve(Color::clear.clipped(), {})),
            "_ClipEffect eoFill=false antialiased=false\n"
            "  Color color=\"clear\"\n"
            "  Rectangle\n");
}

}  // namespace
}  // namespace ui

/*
 * Checks the archive, the JSON text form of a resolved view tree, in both directions. Trees are
 * built with the toolkit's views and resolved, or put together by hand as nodes where the toolkit
 * would not yield the shape wanted, then passed through encode and decode. One part of the tests
 * pins the format and shows that a tree survives the round trip. The rest hold reader and writer
 * to the same limits on depth, node count, size and number range, with ArchiveError as the one way
 * to refuse.
 */
#include "platform/ui/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "platform/ui/Toolkit.h"
#include "platform/ui/TreeText.h"

namespace ui {
namespace {

// A tree with a node of every type the archive knows, every argument kind and child role.
Node everyNodeType() {
  // The fractions 1.25 and 0.75 are exact in binary, so the round trip can compare them for
  // equality.
  const auto image = Image("a")
                         .resizable(EdgeInsets{0, 1.25, 2, 3}, Image::ResizingMode::tile)
                         .widgetAccentedRenderingMode(WidgetAccentedRenderingMode::accented)
                         .aspectRatio(0.75, ContentMode::fit)
                         .widgetAccentable();
  // The tab, quotes, line feed and non-ASCII letter make the writer's string escaping and the
  // reader's unescaping part of the round trip.
  const auto text = Text("tab\t\"quoted\" \u00e9\n")
                        .foregroundColor(Color::white)
                        .multilineTextAlignment(TextAlignment::center)
                        .font(Font::custom("EuclidCircularB-Medium", 13))
                        .padding(EdgeSet{Edge::leading}, 4);
  // False takes the second closure, which puts an AnyView below the conditional node. The bare
  // padding() there has null insets, while the padding inside text has an edge list and numbers,
  // so both forms occur.
  const auto chosen = buildEither(
      false, [] { return Color::black; }, [&] { return AnyView(text.padding()); });
  // The inner ZStack has no children, which covers the empty list, and the nullopt link covers a
  // null argument.
  const auto tree = ZStack(Alignment::topTrailing, image, chosen, ZStack(Alignment::center))
                        .overlay(Color::clear)
                        .clipped(true)
                        .background(Rectangle())
                        .containerBackground(ContainerBackgroundPlacement::widget,
                                             Alignment::bottom, [] { return Color::white; })
                        .widgetURL(std::nullopt);
  return resolve(tree, {});
}

TEST(Archive, ANodeIsAnObjectOfItsTypeItsArgumentsAndItsChildrenByRole) {
  const Node tree = resolve(ZStack(Alignment::center, Color::clear.overlay(Text("hi")))
                                .widgetURL(foundation::URL::fromString("tovel-app://open?sos=1")),
                            {});
  EXPECT_EQ(archive::encode(tree),
            R"({"type":"widgetURL","url":"tovel-app://open?sos=1","content":)"
            R"({"type":"ZStack","alignment":"center","children":[)"
            R"({"type":"_OverlayModifier","alignment":"center",)"
            R"("content":{"type":"Color","color":"clear"},)"
            R"("overlay":{"type":"Text","verbatim":"hi"}}]}})");
}

// A set keeps one entry for kinds that occur repeatedly, such as ZStack, so its size counts
// distinct kinds.
void collectKinds(const Node& node, std::set<NodeKind>& kinds) {
  kinds.insert(node.kind);
  for (const Node& child : node.children) collectKinds(child, kinds);
}

TEST(Archive, EveryNodeTypeRoundTrips) {
  const Node tree = everyNodeType();
  std::set<NodeKind> kinds;
  collectKinds(tree, kinds);
  // A kind added to the name table but not to everyNodeType() leaves the set one short and fails
  // here, before a round trip that would say nothing about the new kind.
  ASSERT_EQ(kinds.size(), std::size(kNodeKindNames)) << treeText(tree);
  const std::string text = archive::encode(tree);
  EXPECT_EQ(archive::decode(text), tree) << treeText(tree);
  // Encoding again also pins the spelling: one tree has one text, with the same member order and
  // number format.
  EXPECT_EQ(archive::encode(archive::decode(text)), text);
}

TEST(Archive, MembersInAnyOrderReadAsTheOneTree) {
  // Font is applied last and so is the outer node. Padding of 2 on bottom and top becomes insets
  // of 2 there and 0 on the other two edges, as the archive spells out. Its objects put "type"
  // last, so the reader can't count on knowing the type before it meets the other members.
  const Node expected = resolve(
      Text("x").padding(EdgeSet{Edge::bottom, Edge::top}, 2).font(Font::custom("F", 9)), {});
  const Node read = archive::decode(
      R"({"content":{"content":{"verbatim":"x","type":"Text"},)"
      R"("insets":{"trailing":0,"bottom":2,"leading":0,"top":2},)"
      R"("edges":["bottom","top"],"type":"_PaddingLayout"},)"
      R"("value":{"size":9,"custom":"F"},"key":"font","type":"_EnvironmentKeyWritingModifier"})");
  EXPECT_EQ(read, expected);
}

TEST(Archive, MalformedArchivesAreRefusedWithAnError) {
  struct Case {
    const char* why;
    std::string archive;
  };
  // The first group fails as JSON or as text, the later ones parse but don't describe a tree. The
  // UTF-8 case is an ordinary literal because a raw one would keep \xff as four characters. 1e400
  // lies beyond the largest double, about 1.8e308.
  const Case cases[] = {
      {"empty", ""},
      {"truncated", R"({"type":"Rectangle")"},
      {"trailing comma", R"({"type":"Rectangle",})"},
      {"comment", R"({"type":"Rectangle"} // x)"},
      {"two values", R"({"type":"Rectangle"} {"type":"Rectangle"})"},
      {"not UTF-8", "{\"type\":\"Text\",\"verbatim\":\"\xff\"}"},
      {"number out of range", R"({"type":"_AspectRatioLayout","aspectRatio":1e400,)"
                              R"("contentMode":"fit","content":{"type":"Rectangle"}})"},
      {"not an object", "[]"},
      {"null", "null"},
      {"no type", R"({"color":"clear"})"},
      {"type not a text", R"({"type":7})"},
      {"unknown type", R"({"type":"VStack","alignment":"center","children":[]})"},
      {"unknown member", R"({"type":"Rectangle","width":3})"},
      {"duplicate member", R"({"type":"Color","color":"clear","color":"white"})"},
      {"duplicate type", R"({"type":"Rectangle","type":"Rectangle"})"},
      {"missing argument", R"({"type":"Image","name":"a"})"},
      {"missing child", R"({"type":"AnyView"})"},
      {"missing overlay", R"({"type":"_OverlayModifier","alignment":"center",)"
                          R"("content":{"type":"Rectangle"}})"},
      {"text for a number", R"({"type":"Text","verbatim":5})"},
      {"unknown name", R"({"type":"Color","color":"red"})"},
      {"null for a required name", R"({"type":"Color","color":null})"},
      {"number for a boolean", R"({"type":"widgetAccentable","isAccentable":1,)"
                               R"("content":{"type":"Rectangle"}})"},
      {"insets missing an edge", R"({"type":"resizable","capInsets":{"top":0,"leading":0,)"
                                 R"("bottom":0},"resizingMode":"stretch",)"
                                 R"("content":{"type":"Rectangle"}})"},
      {"edge given twice", R"({"type":"_PaddingLayout","edges":["top","top"],"insets":null,)"
                           R"("content":{"type":"Rectangle"}})"},
      {"alignment for a font", R"({"type":"_EnvironmentKeyWritingModifier","key":"font",)"
                               R"("value":"center","content":{"type":"Rectangle"}})"},
      {"unknown environment key", R"({"type":"_EnvironmentKeyWritingModifier",)"
                                  R"("key":"locale","value":null,)"
                                  R"("content":{"type":"Rectangle"}})"},
      {"children not a list", R"({"type":"ZStack","alignment":"center","children":{}})"},
      {"child not a node", R"({"type":"ZStack","alignment":"center","children":[1]})"},
  };
  // An exception of another type fails the case too, and the loop still goes on to the next one.
  for (const Case& c : cases) {
    EXPECT_THROW(archive::decode(c.archive), ArchiveError) << c.why;
  }
}

// Counts the innermost Rectangle as a level: nested(3) is two AnyViews around it, closed by two
// more braces. Levels must be at least 1, since levels - 1 is used as a length.
std::string nested(int levels) {
  std::string text;
  for (int i = 1; i < levels; ++i) text += R"({"type":"AnyView","content":)";
  text += R"({"type":"Rectangle"})";
  text.append(levels - 1, '}');
  return text;
}

// Here a level opens a list as well as an object, so the JSON nests about twice as deep as the
// tree. Together with nested() this shows that the limit counts nodes, not brackets.
std::string stacked(int levels) {
  std::string text;
  for (int i = 1; i < levels; ++i) text += R"({"type":"ZStack","alignment":"center","children":[)";
  text += R"({"type":"Rectangle"})";
  for (int i = 1; i < levels; ++i) text += "]}";
  return text;
}

TEST(Archive, DepthIsBoundedAtItsLimit) {
  for (auto build : {nested, stacked}) {
    EXPECT_NO_THROW(archive::decode(build(archive::kMaxDepth)));
    EXPECT_THROW(archive::decode(build(archive::kMaxDepth + 1)), ArchiveError);
    // Input far past the limit must end in the same error, not in an exhausted stack.
    EXPECT_THROW(archive::decode(build(10'000)), ArchiveError);
  }
  // The writer refuses what the reader would.
  Node deep{NodeKind::rectangle, {}, {}};
  // Starts from one node and wraps it kMaxDepth - 1 times, which lands exactly on the limit; the
  // extra AnyView below goes one past it.
  for (int i = 1; i < archive::kMaxDepth; ++i) deep = Node{NodeKind::anyView, {}, {deep}};
  EXPECT_NO_THROW(archive::encode(deep));
  EXPECT_THROW(archive::encode(Node{NodeKind::anyView, {}, {deep}}), ArchiveError);
}

TEST(Archive, SizeIsBoundedAtItsLimit) {
  const std::string head = R"({"type":"Text","verbatim":")";
  const std::string tail = R"("})";
  // The filler is shortened by what surrounds it, so the whole text, not just the string in it,
  // has kMaxBytes bytes.
  const std::string largest =
      head + std::string(archive::kMaxBytes - head.size() - tail.size(), 'x') + tail;
  ASSERT_EQ(largest.size(), archive::kMaxBytes);
  EXPECT_NO_THROW(archive::decode(largest));
  // The filler alone fills the limit here, so head and tail put the text 29 bytes over it.
  EXPECT_THROW(archive::decode(head + std::string(archive::kMaxBytes, 'x') + tail), ArchiveError);
}

// The count includes the ZStack itself: wide(3) holds two images. A comma goes before every image
// but the first.
std::string wide(std::size_t nodes) {
  std::string text = R"({"type":"ZStack","alignment":"center","children":[)";
  for (std::size_t i = 1; i < nodes; ++i)
    text += std::string(i > 1 ? "," : "") + R"({"type":"Image","name":"a","bundle":null})";
  return text + "]}";
}

TEST(Archive, NodeCountIsBoundedAtItsLimit) {
  EXPECT_EQ(archive::decode(wide(archive::kMaxNodes)).children.size(), archive::kMaxNodes - 1);
  EXPECT_THROW(archive::decode(wide(archive::kMaxNodes + 1)), ArchiveError);
  EXPECT_THROW(archive::decode(wide(20'000)), ArchiveError);
  // The writer refuses what the reader would.
  Node stack{NodeKind::zStack, {{"alignment", std::string("center")}}, {}};
  // With the stack itself this makes kMaxNodes + 1 nodes; taking one child away below brings the
  // tree exactly to the limit.
  stack.children.assign(archive::kMaxNodes, Node{NodeKind::rectangle, {}, {}});
  EXPECT_THROW(archive::encode(stack), ArchiveError);
  stack.children.pop_back();
  EXPECT_NO_THROW(archive::encode(stack));
}

// Numbers no view could mean are refused where they are read, each naming its place.
TEST(Archive, NumbersOutsideTheirKindsRangeAreRefused) {
  // The builders take the number as text, so it reaches the reader exactly as spelled, in an
  // archive that is otherwise valid.
  auto ratio = [](const char* value) {
    return std::string(R"({"type":"_AspectRatioLayout","aspectRatio":)") + value +
           R"(,"contentMode":"fit","content":{"type":"Rectangle"}})";
  };
  auto fontSize = [](const char* value) {
    return std::string(R"({"type":"_EnvironmentKeyWritingModifier","key":"font",)") +
           R"("value":{"custom":"F","size":)" + value + R"(},"content":{"type":"Rectangle"}})";
  };
  auto inset = [](const char* value) {
    return std::string(R"({"type":"_PaddingLayout","edges":"all","insets":{"top":)") + value +
           R"(,"leading":0,"bottom":0,"trailing":0},"content":{"type":"Rectangle"}})";
  };
  struct Case {
    std::string archive;
    bool readable;
  };
  // 1e308 is still a finite double, so its refusal shows ranges narrower than the type's. The
  // ranges differ by kind: an inset may be negative, a font size may be 0 but not below, and an
  // aspect ratio must be above 0, with even 1e-300 too small.
  const Case cases[] = {
      {ratio("0.75"), true}, {ratio("1e308"), false},  {ratio("0"), false},
      {ratio("-1"), false},  {ratio("1e-300"), false}, {fontSize("13"), true},
      {fontSize("0"), true}, {fontSize("1e9"), false}, {fontSize("-4"), false},
      {inset("-16"), true},  {inset("1e308"), false},  {inset("-1e308"), false},
  };
  for (const Case& c : cases) {
    if (c.readable) {
      EXPECT_NO_THROW(archive::decode(c.archive)) << c.archive;
      continue;
    }
    // EXPECT_THROW would not give access to the message, which has to be checked as well.
    try {
      archive::decode(c.archive);
      ADD_FAILURE() << "read: " << c.archive;
    } catch (const ArchiveError& error) {
      // The " $." begins the path from the archive's root to the refused number.
      EXPECT_NE(std::string(error.what()).find(" $."), std::string::npos) << error.what();
    }
  }
  // The writer applies the same ranges, so a font size of 1e9 is refused here as it is when read.
  // Infinity has no JSON number at all.
  EXPECT_THROW(archive::encode(resolve(Text("x").font(Font::custom("F", 1e9)), {})), ArchiveError);
  EXPECT_THROW(
      archive::encode(resolve(
          Color::white.aspectRatio(std::numeric_limits<double>::infinity(), ContentMode::fit), {})),
      ArchiveError);
}

TEST(Archive, TreesTheReaderWouldRefuseAreNotWritten) {
  // A valid node is the base, and the copies made from it are spoiled in one respect only, so a
  // refusal can be put down to that.
  const Node text = resolve(Text("x"), {});
  Node unknown = text;
  // The table's length serves as a kind number that has no name to be written by.
  unknown.kind = NodeKind(std::size(kNodeKindNames));
  Node missingArgument = text;
  missingArgument.arguments.clear();
  Node wrongKind = text;
  // Keeps the argument's name but turns its text into a number.
  wrongKind.arguments[0].second = 1;
  Node extraChild = text;
  extraChild.children.push_back(text);
  // \xc3 opens a two-byte UTF-8 sequence that never gets its second byte.
  const Node notUTF8 = resolve(Text("\xc3"), {});
  const Node tooLarge = resolve(Text(std::string(archive::kMaxBytes, 'x')), {});
  const Node notFinite =
      resolve(Text("x").font(Font::custom("F", std::numeric_limits<double>::quiet_NaN())), {});
  // Pointers spare copying the nodes, one of which holds kMaxBytes characters. The tree text is
  // built only when a check fails.
  for (const Node* node : std::initializer_list<const Node*>{
           &unknown, &missingArgument, &wrongKind, &extraChild, &notUTF8, &notFinite, &tooLarge})
    EXPECT_THROW(archive::encode(*node), ArchiveError) << treeText(*node);
}

}  // namespace
}  // namespace ui

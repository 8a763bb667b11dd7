/*
 * Holds the constant table that says, for each node kind, which arguments and children it has and
 * how it is laid out, painted and treated in accented mode. Lookups index the table by the kind's
 * numeric value, and the child roles and allowed names are answered from the categories its rows
 * use. Checks at compile time keep the rows in enumeration order and their roles consistent, so a
 * change to a kind has to be carried through here before the program builds.
 */
#include "platform/ui/NodeSchema.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/ConditionalContent.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/WidgetModifiers.h"

namespace ui::schema {
namespace {

using K = Kind;
using C = Children;

// The rows below keep spans over these arrays, so they need static storage. The order of the
// entries is the order in which nodes hold their arguments: PaddingModifier, for one, writes
// "edges" and then "insets".
constexpr Argument kZStack[] = {{"alignment", K::alignment}};
constexpr Argument kImage[] = {{"name", K::text}, {"bundle", K::null}};
constexpr Argument kResizable[] = {{"capInsets", K::edgeInsets}, {"resizingMode", K::resizingMode}};
constexpr Argument kAspectRatio[] = {{"aspectRatio", K::optionalNumber},
                                     {"contentMode", K::contentMode}};
constexpr Argument kAccentable[] = {{"isAccentable", K::boolean}};
constexpr Argument kAccentedMode[] = {{"mode", K::accentedRenderingMode}};
// Shared by the overlay and background rows; an argument added here changes both kinds.
constexpr Argument kAlignmentOnly[] = {{"alignment", K::alignment}};
constexpr Argument kClip[] = {{"eoFill", K::boolean}, {"antialiased", K::boolean}};
constexpr Argument kColor[] = {{"color", K::color}};
constexpr Argument kText[] = {{"verbatim", K::text}};
constexpr Argument kForegroundColor[] = {{"color", K::optionalColor}};
constexpr Argument kEnvironment[] = {{"key", K::environmentKey}, {"value", K::environmentValue}};
constexpr Argument kPadding[] = {{"edges", K::edges}, {"insets", K::optionalEdgeInsets}};
constexpr Argument kContainerBackground[] = {{"placement", K::placement},
                                             {"alignment", K::alignment}};
constexpr Argument kWidgetURL[] = {{"url", K::optionalText}};
constexpr Argument kConditional[] = {{"side", K::side}};

using L = LayoutRole;
using P = PaintRole;
using E = EnvironmentRole;
using A = AccentRole;

// In the order of NodeKind, so that a kind indexes its entry.
constexpr NodeType kNodeTypes[] = {
    // kind, arguments, children, layout, paint, environment, accent
    {NodeKind::zStack, kZStack, C::list, L::stack, P::children, E::none, A::none},
    {NodeKind::image, kImage, C::none, L::image, P::image, E::none, A::picture},
    {NodeKind::resizable, kResizable, C::content, L::asContent, P::children, E::resizable, A::none},
    {NodeKind::aspectRatioLayout, kAspectRatio, C::content, L::aspectRatio, P::children, E::none,
     A::none},
    {NodeKind::widgetAccentable, kAccentable, C::content, L::asContent, P::children, E::accentGroup,
     A::none},
    {NodeKind::widgetAccentedRenderingMode, kAccentedMode, C::content, L::asContent, P::children,
     E::accentedRenderingMode, A::none},
    {NodeKind::overlayModifier, kAlignmentOnly, C::contentAndOverlay, L::secondOnContent,
     P::children, E::none, A::none},
    {NodeKind::clipEffect, kClip, C::contentAndShape, L::shapeOnContent, P::clip, E::none, A::none},
    {NodeKind::rectangle, {}, C::none, L::fill, P::foreground, E::none, A::shape},
    {NodeKind::color, kColor, C::none, L::fill, P::ownColor, E::none, A::shape},
    {NodeKind::text, kText, C::none, L::text, P::text, E::none, A::shape},
    {NodeKind::foregroundColor, kForegroundColor, C::content, L::asContent, P::children,
     E::foregroundColor, A::none},
    {NodeKind::environmentKeyWritingModifier, kEnvironment, C::content, L::asContent, P::children,
     E::keyedValue, A::none},
    {NodeKind::paddingLayout, kPadding, C::content, L::padding, P::children, E::none, A::none},
    {NodeKind::backgroundModifier, kAlignmentOnly, C::contentAndBackground, L::secondOnContent,
     P::children, E::none, A::none},
    {NodeKind::containerBackground, kContainerBackground, C::contentAndBackground,
     L::secondOnWidget, P::children, E::none, A::backdropReplaces},
    {NodeKind::widgetURL, kWidgetURL, C::content, L::asContent, P::children, E::none, A::none},
    {NodeKind::anyView, {}, C::content, L::asContent, P::children, E::none, A::none},
    {NodeKind::conditionalContent, kConditional, C::content, L::asContent, P::children, E::none,
     A::none},
};

// A role's position is the child's index: in {"content", "overlay"} child 0 is the content and
// child 1 the overlay, the order in which OverlayModifier builds them.
constexpr std::string_view kContent[] = {"content"};
constexpr std::string_view kContentAndOverlay[] = {"content", "overlay"};
constexpr std::string_view kContentAndBackground[] = {"content", "background"};
constexpr std::string_view kContentAndShape[] = {"content", "shape"};

// Row i must describe the kind whose value is i: paddingLayout is 13, so it has to sit in row 13,
// or nodeType would hand out another kind's row. The loop sees only rows that exist; comparing the
// size with the name table catches a kind that was named but given no row at the end.
constexpr bool inKindOrder() {
  for (std::size_t i = 0; i < std::size(kNodeTypes); ++i)
    if (std::size_t(kNodeTypes[i].kind) != i) return false;
  return std::size(kNodeTypes) == std::size(kNodeKindNames);
}
static_assert(inKindOrder());

// Each row's roles fit one another, as layout and painting rely on: a way of laying out works on
// the children the node holds (one content, a content and its second child, none for a leaf);
// only a node laid out as its content sets an environment value for it; a node that draws itself
// has a color that accented mode treats; the backdrop replaces a background.
constexpr bool childrenFitLayout(const NodeType& type) {
  switch (type.layout) {
    case L::asContent:
    case L::padding:
    case L::aspectRatio:
      return type.children == C::content;
    case L::secondOnContent:
      return type.children == C::contentAndOverlay || type.children == C::contentAndBackground;
    case L::secondOnWidget:
      return type.children == C::contentAndBackground;
    case L::shapeOnContent:
      // The paint role is checked too: with P::children the walk in drawing order would visit the
      // shape as if it were drawn.
      return type.children == C::contentAndShape && type.paint == P::clip;
    case L::stack:
      return type.children == C::list;
    case L::image:
    case L::text:
    case L::fill:
      return type.children == C::none;
  }
  return false;
}
constexpr bool rolesAgree(const NodeType& type) {
  // True for the image, text, ownColor and foreground paint roles. The comparison with the accent
  // role works both ways: the text row has P::text and A::shape, true on both sides, while a stack
  // given A::shape would be false against true and stop the build.
  const bool drawsItself = type.paint != P::children && type.paint != P::clip;
  return childrenFitLayout(type) && (type.environment == E::none || type.layout == L::asContent) &&
         drawsItself == (type.accent == A::picture || type.accent == A::shape) &&
         (type.accent != A::backdropReplaces || type.children == C::contentAndBackground);
}
static_assert(std::ranges::all_of(kNodeTypes, rolesAgree));

// The enumeration has to be named in the call, as the text cannot tell which one is meant. Sharing
// the namespace's name does no harm: lookup before :: passes over functions.
template <names::NamedEnum Named>
bool names(std::string_view text) {
  return names::parse<Named>(text).has_value();
}

}  // namespace

// The cast to an unsigned type lets one comparison cover both ends: -1 becomes a huge number and
// fails, as does 19, the first value past conditionalContent.
bool isKnown(NodeKind kind) {
  return std::size_t(kind) < std::size(kNodeTypes);
}

// The returned reference points into the static table, so it stays valid for the whole run and may
// be kept.
const NodeType& nodeType(NodeKind kind) {
  if (!isKnown(kind)) throw std::out_of_range("no node type " + std::to_string(int(kind)));
  return kNodeTypes[std::size_t(kind)];
}

// An empty result does not mean that there are no children: `list` gives one as well, because its
// children have no roles of their own. Callers must tell `list` and `none` apart themselves.
std::span<const std::string_view> childRoles(Children children) {
  switch (children) {
    case C::content:
      return kContent;
    case C::contentAndOverlay:
      return kContentAndOverlay;
    case C::contentAndBackground:
      return kContentAndBackground;
    case C::contentAndShape:
      return kContentAndShape;
    case C::none:
    case C::list:
      return {};
  }
  return {};
}

// Judges one name at a time, so a list of edges takes a call for each element. Null cannot be
// passed as text; where a kind permits it, as optionalColor does, the caller has to deal with it
// first.
bool isAllowedName(Kind kind, std::string_view text) {
  switch (kind) {
    case K::alignment:
      return names<Alignment>(text);
    case K::resizingMode:
      return names<ResizingMode>(text);
    case K::contentMode:
      return names<ContentMode>(text);
    case K::accentedRenderingMode:
      return names<WidgetAccentedRenderingMode>(text);
    case K::color:
    case K::optionalColor:
      return names<Color::Name>(text);
    case K::environmentKey:
      return names<EnvironmentKey>(text);
    case K::placement:
      return names<ContainerBackgroundPlacement>(text);
    case K::side:
      return names<ConditionalSide>(text);
    case K::edges:
      return names<Edge>(text);
    // No single enumeration belongs to these kinds, so false here does not mean that the text is
    // invalid for the argument. What an environmentValue may hold depends on the node's "key",
    // which this function does not receive.
    case K::text:
    case K::null:
    case K::boolean:
    case K::optionalNumber:
    case K::optionalText:
    case K::edgeInsets:
    case K::optionalEdgeInsets:
    case K::environmentValue:
      return false;
  }
  return false;
}

}  // namespace ui::schema

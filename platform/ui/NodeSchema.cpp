#include "platform/ui/NodeSchema.h"

#include <iterator>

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

constexpr Argument kZStack[] = {{"alignment", K::alignment}};
constexpr Argument kImage[] = {{"name", K::text}, {"bundle", K::null}};
constexpr Argument kResizable[] = {{"capInsets", K::edgeInsets}, {"resizingMode", K::resizingMode}};
constexpr Argument kAspectRatio[] = {{"aspectRatio", K::optionalNumber},
                                     {"contentMode", K::contentMode}};
constexpr Argument kAccentable[] = {{"isAccentable", K::boolean}};
constexpr Argument kAccentedMode[] = {{"mode", K::accentedRenderingMode}};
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

// In the order of NodeKind, so that a kind indexes its entry.
constexpr NodeType kNodeTypes[] = {
    NodeType{NodeKind::zStack, kZStack, C::list},
    NodeType{NodeKind::image, kImage, C::none},
    NodeType{NodeKind::resizable, kResizable, C::content},
    NodeType{NodeKind::aspectRatioLayout, kAspectRatio, C::content},
    NodeType{NodeKind::widgetAccentable, kAccentable, C::content},
    NodeType{NodeKind::widgetAccentedRenderingMode, kAccentedMode, C::content},
    NodeType{NodeKind::overlayModifier, kAlignmentOnly, C::contentAndOverlay},
    NodeType{NodeKind::clipEffect, kClip, C::contentAndShape},
    NodeType{NodeKind::rectangle, {}, C::none},
    NodeType{NodeKind::color, kColor, C::none},
    NodeType{NodeKind::text, kText, C::none},
    NodeType{NodeKind::foregroundColor, kForegroundColor, C::content},
    NodeType{NodeKind::environmentKeyWritingModifier, kEnvironment, C::content},
    NodeType{NodeKind::paddingLayout, kPadding, C::content},
    NodeType{NodeKind::backgroundModifier, kAlignmentOnly, C::contentAndBackground},
    NodeType{NodeKind::containerBackground, kContainerBackground, C::contentAndBackground},
    NodeType{NodeKind::widgetURL, kWidgetURL, C::content},
    NodeType{NodeKind::anyView, {}, C::content},
    NodeType{NodeKind::conditionalContent, kConditional, C::content},
};

constexpr std::string_view kContent[] = {"content"};
constexpr std::string_view kContentAndOverlay[] = {"content", "overlay"};
constexpr std::string_view kContentAndBackground[] = {"content", "background"};
constexpr std::string_view kContentAndShape[] = {"content", "shape"};

constexpr bool inKindOrder() {
  for (std::size_t i = 0; i < std::size(kNodeTypes); ++i)
    if (std::size_t(kNodeTypes[i].kind) != i) return false;
  return std::size(kNodeTypes) == std::size(kNodeKindNames);
}
static_assert(inKindOrder());

template <names::NamedEnum E>
bool names(std::string_view text) {
  return names::parse<E>(text).has_value();
}

}  // namespace

const NodeType& nodeType(NodeKind kind) {
  return kNodeTypes[std::size_t(kind)];
}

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
    default:
      return false;
  }
}

}  // namespace ui::schema

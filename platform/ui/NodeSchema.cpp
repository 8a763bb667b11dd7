#include "platform/ui/NodeSchema.h"

#include <algorithm>
#include <array>
#include <initializer_list>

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

const std::array kNodeTypes = {
    NodeType{"ZStack", kZStack, C::list},
    NodeType{"Image", kImage, C::none},
    NodeType{"resizable", kResizable, C::content},
    NodeType{"_AspectRatioLayout", kAspectRatio, C::content},
    NodeType{"widgetAccentable", kAccentable, C::content},
    NodeType{"widgetAccentedRenderingMode", kAccentedMode, C::content},
    NodeType{"_OverlayModifier", kAlignmentOnly, C::contentAndOverlay},
    NodeType{"_ClipEffect", kClip, C::contentAndShape},
    NodeType{"Rectangle", {}, C::none},
    NodeType{"Color", kColor, C::none},
    NodeType{"Text", kText, C::none},
    NodeType{"foregroundColor", kForegroundColor, C::content},
    NodeType{"_EnvironmentKeyWritingModifier", kEnvironment, C::content},
    NodeType{"_PaddingLayout", kPadding, C::content},
    NodeType{"_BackgroundModifier", kAlignmentOnly, C::contentAndBackground},
    NodeType{"containerBackground", kContainerBackground, C::contentAndBackground},
    NodeType{"widgetURL", kWidgetURL, C::content},
    NodeType{"AnyView", {}, C::content},
    NodeType{"_ConditionalContent", kConditional, C::content},
};

constexpr std::string_view kContent[] = {"content"};
constexpr std::string_view kContentAndOverlay[] = {"content", "overlay"};
constexpr std::string_view kContentAndBackground[] = {"content", "background"};
constexpr std::string_view kContentAndShape[] = {"content", "shape"};

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> names) {
  return std::ranges::find(names, text) != names.end();
}

}  // namespace

const NodeType* nodeType(std::string_view type) {
  auto found = std::ranges::find(kNodeTypes, type, &NodeType::type);
  return found == kNodeTypes.end() ? nullptr : &*found;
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
      return isOneOf(text, {"center", "top", "bottom", "leading", "trailing", "topLeading",
                            "topTrailing", "bottomLeading", "bottomTrailing"});
    case K::resizingMode:
      return isOneOf(text, {"stretch", "tile"});
    case K::contentMode:
      return isOneOf(text, {"fill", "fit"});
    case K::accentedRenderingMode:
      return isOneOf(text, {"accented", "accentedDesaturated", "desaturated", "fullColor"});
    case K::color:
    case K::optionalColor:
      return isOneOf(text, {"clear", "white", "black"});
    case K::environmentKey:
      return isOneOf(text, {"font", "multilineTextAlignment"});
    case K::placement:
      return isOneOf(text, {"widget"});
    case K::side:
      return isOneOf(text, {"trueContent", "falseContent"});
    case K::edges:
      return isOneOf(text, {"top", "leading", "bottom", "trailing"});
    default:
      return false;
  }
}

}  // namespace ui::schema

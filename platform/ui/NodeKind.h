#pragma once

#include <span>

#include "platform/names/NameTable.h"

namespace ui {

// What a node of a built view tree is: a toolkit view or one of its modifiers.
enum class NodeKind {
  zStack,
  image,
  resizable,
  aspectRatioLayout,
  widgetAccentable,
  widgetAccentedRenderingMode,
  overlayModifier,
  clipEffect,
  rectangle,
  color,
  text,
  foregroundColor,
  environmentKeyWritingModifier,
  paddingLayout,
  backgroundModifier,
  containerBackground,
  widgetURL,
  anyView,
  conditionalContent,
};

// The toolkit's node names, as the archive's "type" and the text form write them.
inline constexpr names::NameEntry<NodeKind> kNodeKindNames[] = {
    {NodeKind::zStack, "ZStack"},
    {NodeKind::image, "Image"},
    {NodeKind::resizable, "resizable"},
    {NodeKind::aspectRatioLayout, "_AspectRatioLayout"},
    {NodeKind::widgetAccentable, "widgetAccentable"},
    {NodeKind::widgetAccentedRenderingMode, "widgetAccentedRenderingMode"},
    {NodeKind::overlayModifier, "_OverlayModifier"},
    {NodeKind::clipEffect, "_ClipEffect"},
    {NodeKind::rectangle, "Rectangle"},
    {NodeKind::color, "Color"},
    {NodeKind::text, "Text"},
    {NodeKind::foregroundColor, "foregroundColor"},
    {NodeKind::environmentKeyWritingModifier, "_EnvironmentKeyWritingModifier"},
    {NodeKind::paddingLayout, "_PaddingLayout"},
    {NodeKind::backgroundModifier, "_BackgroundModifier"},
    {NodeKind::containerBackground, "containerBackground"},
    {NodeKind::widgetURL, "widgetURL"},
    {NodeKind::anyView, "AnyView"},
    {NodeKind::conditionalContent, "_ConditionalContent"},
};
static_assert(names::coversInOrder(kNodeKindNames, NodeKind::conditionalContent));

constexpr std::span<const names::NameEntry<NodeKind>> nameTable(NodeKind) {
  return kNodeKindNames;
}

}  // namespace ui

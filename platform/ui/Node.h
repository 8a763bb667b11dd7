#pragma once

#include <string>
#include <vector>

#include "platform/ui/Value.h"

namespace ui {

// One node of a built view tree: what a view resolves to once its body has been built under an
// environment. The archive, the text form and the host's renderer all work on these.
//
// `type` is the toolkit's node name ("ZStack", "Image", "_PaddingLayout", ...). `arguments`
// holds the node's own values in a fixed order. `children` holds the nested nodes, their roles
// fixed by the type:
//   ZStack                                   every child, back to front
//   modifiers, AnyView, _ConditionalContent  children[0] is the content
//   _OverlayModifier                         children[0] content, children[1] the overlay
//   _BackgroundModifier, containerBackground children[0] content, children[1] the background
//   _ClipEffect                              children[0] content, children[1] the shape
//   Image, Text, Color, Rectangle            none
//
// Arguments of each type, in this order (names of alignments, modes and colours as text):
//   ZStack                          alignment: "center" | "top" | "topLeading" | ...
//   Image                           name: text; bundle: null (the extension's own assets)
//   resizable                       capInsets: {top, leading, bottom, trailing};
//                                   resizingMode: "stretch" | "tile"
//   _AspectRatioLayout              aspectRatio: number | null; contentMode: "fill" | "fit"
//   widgetAccentable                isAccentable: bool
//   widgetAccentedRenderingMode     mode: "accentedDesaturated" | "accented" | "desaturated"
//                                         | "fullColor" | null
//   _OverlayModifier                alignment
//   _ClipEffect                     eoFill: bool; antialiased: bool (children[1]: Rectangle)
//   Rectangle                       none
//   Color                           color: "clear" | "white" | "black"
//   Text                            verbatim: text
//   foregroundColor                 color: as Color's, or null
//   _EnvironmentKeyWritingModifier  key: "font" | "multilineTextAlignment";
//                                   value: {custom: font name, size: points} for the font,
//                                          "leading" | "center" | "trailing" for the alignment
//   _PaddingLayout                  edges: "all" (or a list of "top", "leading", "bottom",
//                                   "trailing"); insets: null (the default amount) or
//                                   {top, leading, bottom, trailing}
//   _BackgroundModifier             alignment
//   containerBackground             placement: "widget"; alignment
//   widgetURL                       url: text | null
//   AnyView                         none
//   _ConditionalContent             side: "trueContent" | "falseContent"
struct Node {
  std::string type;
  Value::Object arguments;
  std::vector<Node> children;

  const Value& argument(std::string_view key) const;

  friend bool operator==(const Node&, const Node&) = default;
};

}  // namespace ui

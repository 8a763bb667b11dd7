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
struct Node {
  std::string type;
  Value::Object arguments;
  std::vector<Node> children;

  const Value& argument(std::string_view key) const;

  friend bool operator==(const Node&, const Node&) = default;
};

}  // namespace ui

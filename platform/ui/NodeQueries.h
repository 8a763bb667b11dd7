#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Node.h"

namespace ui {

// What the host reports of a tree. Drawing order is back to front: a stack's children in order,
// a background before its content, an overlay after its content; a clip shape is not drawn.

// The asset names of the tree's images.
std::vector<std::string> imagesInDrawingOrder(const Node& root);
// The texts of the tree's text nodes, empty ones included.
std::vector<std::string> textsInDrawingOrder(const Node& root);
// The link of the outermost widgetURL node; none when there is none or it holds no link.
std::optional<std::string> widgetURL(const Node& root);

}  // namespace ui

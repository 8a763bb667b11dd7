#pragma once

#include <optional>
#include <string>

#include "platform/ui/Node.h"

namespace host::render {

// What the nodes above a node hand down to it while a tree is laid out and drawn: the text
// settings and the accented-rendering group. Never stored in the nodes.
struct ViewEnvironment {
  std::optional<std::string> fontName;  // none: the toolkit's body font
  double fontSize = 17;                 // points
  std::string multilineTextAlignment = "leading";
  std::optional<std::string> foregroundColor;  // none: the primary colour
  bool accentable = false;
  std::optional<std::string> accentedRenderingMode;
  bool resizable = false;  // an image under `resizable` takes the size it is offered

  friend bool operator==(const ViewEnvironment&, const ViewEnvironment&) = default;
};

// The environment `node`'s content sees.
ViewEnvironment environmentInside(const ViewEnvironment& outer, const ui::Node& node);

}  // namespace host::render

#pragma once

#include <optional>
#include <string>

#include "host/render/RenderRequest.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutDirection.h"
#include "platform/ui/Node.h"
#include "platform/ui/TextAlignment.h"

namespace host::render::engine {

// What the nodes above a node hand down to it while a tree is laid out and drawn: the text
// settings and the accented-rendering group. Never stored in the nodes.
struct ViewEnvironment {
  std::optional<std::string> fontName;  // none: the toolkit's body font
  double fontSize = 17;                 // points
  ui::TextAlignment multilineTextAlignment = ui::TextAlignment::leading;
  std::optional<ui::Color::Name> foregroundColor;  // none: the primary color
  bool accentable = false;
  std::optional<ui::WidgetAccentedRenderingMode> accentedRenderingMode;
  bool resizable = false;  // an image under `resizable` takes the size it is offered
  ui::LayoutDirection layoutDirection = ui::LayoutDirection::leftToRight;
  // Custom fonts are drawn this many times their size: the text size's body style over the
  // default one's.
  double fontScale = 1;

  friend bool operator==(const ViewEnvironment&, const ViewEnvironment&) = default;
};

// The environment the widget's root sees under the request's settings.
ViewEnvironment rootEnvironment(const RenderRequest& request);

// The environment `node`'s content sees.
ViewEnvironment environmentInside(const ViewEnvironment& outer, const ui::Node& node);

}  // namespace host::render::engine

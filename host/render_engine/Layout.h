#pragma once

#include <string>
#include <vector>

#include "host/geometry/Geometry.h"
#include "host/render/RenderRequest.h"
#include "host/render_engine/AssetImages.h"
#include "host/render_engine/TextLayout.h"
#include "host/render_engine/Typography.h"
#include "platform/ui/NodeKind.h"

namespace host::render::engine {

// Where one node of a tree sits, in points from the widget's top-left corner; its children
// mirror the node's children, in the same order. A text's frame carries the text as it was
// set when measured, to be drawn as it is.
struct Frame {
  ui::NodeKind kind;
  Rect rect;
  std::vector<Frame> children;
  std::shared_ptr<const TextBlock> text;

  friend bool operator==(const Frame& a, const Frame& b) {
    return a.kind == b.kind && a.rect == b.rect && a.children == b.children;
  }
};

struct WidgetLayout {
  Rect bounds;   // the whole widget
  Rect content;  // inside the content margins
  Frame root;
};

inline constexpr double kDefaultPadding = 16;
inline constexpr double kContentMargin = 16;

// The host's default content margins: from OS 17 on, unless the configuration disabled them.
EdgeInsets contentMargins(const foundation::OperatingSystemVersion& os,
                          bool contentMarginsDisabled);

// Lays the request's view out in two passes: each node is measured under the size its parent
// proposes, then placed in the bounds its parent hands down. Throws RenderError for a family
// the device has no size for and for a tree whose nodes lack the children their type needs.
WidgetLayout layout(const RenderRequest& request, const Typography& typography,
                    AssetImages& images);
// The same with the bundle's own font and images, for a look at the frames alone.
WidgetLayout layout(const RenderRequest& request);

}  // namespace host::render::engine

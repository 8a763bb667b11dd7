#pragma once

#include <span>
#include <string_view>

#include "platform/ui/NodeKind.h"

namespace ui::schema {

// What one argument of a node may hold.
enum class Kind {
  text,
  null,
  boolean,
  optionalNumber,
  optionalText,
  alignment,
  edgeInsets,          // {top, leading, bottom, trailing}
  optionalEdgeInsets,  // null: the default amount
  edges,               // "all", or a list of distinct edge names
  resizingMode,
  contentMode,
  accentedRenderingMode,  // or null
  color,
  optionalColor,
  environmentKey,
  environmentValue,  // its kind follows the node's "key": a font {custom, size} or null, or a
                     // text alignment
  placement,
  side,
};

struct Argument {
  std::string_view name;
  Kind kind;
};

// How a node holds its children. In the archive a list is the member "children"; otherwise
// each child is a member named by its role.
enum class Children {
  none,
  content,
  contentAndOverlay,
  contentAndBackground,
  contentAndShape,  // the shape is a Rectangle
  list              // back to front
};

struct NodeType {
  NodeKind kind;
  std::span<const Argument> arguments;  // in the order a node holds them
  Children children;
};

const NodeType& nodeType(NodeKind kind);

// The member names of the children for a layout other than `list`: {"content"},
// {"content", "overlay"}, ...
std::span<const std::string_view> childRoles(Children children);

// Whether `text` is one of the names an enumerated kind allows.
bool isAllowedName(Kind kind, std::string_view text);

}  // namespace ui::schema

#pragma once

#include <span>
#include <string_view>

namespace ui::schema {

// What one argument of a node may hold (see Node.h for the values of each).
enum class Kind {
  text,
  null,
  boolean,
  optionalNumber,
  optionalText,
  alignment,
  edgeInsets,
  optionalEdgeInsets,
  edges,
  resizingMode,
  contentMode,
  accentedRenderingMode,
  color,
  optionalColor,
  environmentKey,
  environmentValue,  // its kind follows the node's "key"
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
  contentAndShape,
  list
};

struct NodeType {
  std::string_view type;
  std::span<const Argument> arguments;  // in the order a node holds them
  Children children;
};

// The node type of that name; none for a name the toolkit does not know.
const NodeType* nodeType(std::string_view type);

// The member names of the children for a layout other than `list`: {"content"},
// {"content", "overlay"}, ...
std::span<const std::string_view> childRoles(Children children);

// Whether `text` is one of the names an enumerated kind allows.
bool isAllowedName(Kind kind, std::string_view text);

}  // namespace ui::schema

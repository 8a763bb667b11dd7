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

// How a node is sized and placed.
enum class LayoutRole {
  asContent,        // as its one child, whose environment alone it changes
  stack,            // its children over one another, each aligned in the stack's frame
  padding,          // its content, inset
  aspectRatio,      // its content, at a ratio
  secondOnContent,  // as its content; the second child aligned in the content's frame
  secondOnWidget,   // as its content; the second child aligned in the whole widget, margins
                    // and all
  shapeOnContent,   // as its content; the second child (its shape) takes the content's frame
  image,            // its picture's size, or the space offered once it is resizable
  text,             // its text as set in the space offered
  fill,             // the space offered
};

// What a node draws.
enum class PaintRole {
  children,   // nothing of its own: its children, back to front (a background behind its
              // content)
  clip,       // its content, cut by its shape; the shape is not drawn
  image,      // its picture
  text,       // its text, in the foreground color
  ownColor,   // its frame, in its own color
  foreground  // its frame, in the foreground color
};

// The value of the environment a node sets for its content, if any.
enum class EnvironmentRole {
  none,
  keyedValue,             // the value its "key" argument names
  foregroundColor,        // the color of the texts and shapes inside
  accentGroup,            // whether its content belongs to the accent group
  accentedRenderingMode,  // how its pictures are drawn accented
  resizable,              // whether its picture takes the size it is offered
};

// A node's part in accented mode, beside what its environment role sets.
enum class AccentRole {
  none,             // it has no color of its own
  picture,          // drawn as its rendering mode says, else as its group
  shape,            // drawn in the tint inside the accent group, else in white
  backdropReplaces  // the host's backdrop shows in place of its background
};

// Everything the archive, the text form and the host know of one kind of node.
struct NodeType {
  NodeKind kind;
  std::span<const Argument> arguments;  // in the order a node holds them
  Children children;
  LayoutRole layout;
  PaintRole paint;
  EnvironmentRole environment;
  AccentRole accent;
};

// Whether `kind` is one of the toolkit's kinds, not a value cast from outside them.
bool isKnown(NodeKind kind);
// The entry of a known kind; throws std::out_of_range for any other.
const NodeType& nodeType(NodeKind kind);

// The member names of the children for a layout other than `list`: {"content"},
// {"content", "overlay"}, ...
std::span<const std::string_view> childRoles(Children children);

// Whether `text` is one of the names an enumerated kind allows.
bool isAllowedName(Kind kind, std::string_view text);

}  // namespace ui::schema

/*
 * Answers questions about a resolved tree by walking it depth first. The two list queries share
 * one walk that follows each kind's schema entry, so their results come in painting order; the
 * link query goes through children in stored order and stops at its first match.
 */
#include "platform/ui/NodeQueries.h"

#include <functional>

#include "platform/ui/NodeSchema.h"

namespace ui {
namespace {

void visitInDrawingOrder(const Node& node, const std::function<void(const Node&)>& visit) {
  visit(node);
  const schema::NodeType& type = schema::nodeType(node.kind);
  const auto& children = node.children;
  switch (type.paint) {
    case schema::PaintRole::clip:
      if (!children.empty()) visitInDrawingOrder(children[0], visit);
      return;
    case schema::PaintRole::children:
      // Children are stored content first, so index 1 is visited before index 0: an Image "a" with
      // a background Image "b" yields "b", "a". With any other child count the stored order is
      // used.
      if (type.children == schema::Children::contentAndBackground && children.size() == 2) {
        visitInDrawingOrder(children[1], visit);
        visitInDrawingOrder(children[0], visit);
        return;
      }
      break;
    case schema::PaintRole::image:
    case schema::PaintRole::text:
    case schema::PaintRole::ownColor:
    case schema::PaintRole::foreground:
      break;
  }
  for (const Node& child : children) visitInDrawingOrder(child, visit);
}

std::vector<std::string> argumentsInDrawingOrder(const Node& root, NodeKind kind,
                                                 std::string_view argument) {
  std::vector<std::string> found;
  visitInDrawingOrder(root, [&](const Node& node) {
    if (node.kind != kind) return;
    if (const auto* text = node.argument(argument).as<std::string>()) found.push_back(*text);
  });
  return found;
}

// A node is tested before its children, so an ancestor wins over a match nested in it.
const Node* outermost(const Node& node, NodeKind kind) {
  if (node.kind == kind) return &node;
  for (const Node& child : node.children)
    if (const Node* found = outermost(child, kind)) return found;
  return nullptr;
}

}  // namespace

std::vector<std::string> imagesInDrawingOrder(const Node& root) {
  return argumentsInDrawingOrder(root, NodeKind::image, "name");
}

std::vector<std::string> textsInDrawingOrder(const Node& root) {
  return argumentsInDrawingOrder(root, NodeKind::text, "verbatim");
}

std::optional<std::string> widgetURL(const Node& root) {
  const Node* node = outermost(root, NodeKind::widgetURL);
  if (!node) return std::nullopt;
  // The search is over once a node is found: a null url here gives none, even if a deeper
  // widgetURL holds a link.
  const auto* url = node->argument("url").as<std::string>();
  return url ? std::optional<std::string>(*url) : std::nullopt;
}

}  // namespace ui

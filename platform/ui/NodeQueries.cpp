#include "platform/ui/NodeQueries.h"

#include <functional>

namespace ui {
namespace {

void visitInDrawingOrder(const Node& node, const std::function<void(const Node&)>& visit) {
  visit(node);
  const auto& children = node.children;
  const bool backgroundFirst =
      node.type == "_BackgroundModifier" || node.type == "containerBackground";
  if (backgroundFirst && children.size() == 2) {
    visitInDrawingOrder(children[1], visit);
    visitInDrawingOrder(children[0], visit);
  } else if (node.type == "_ClipEffect") {
    if (!children.empty()) visitInDrawingOrder(children[0], visit);
  } else {
    for (const Node& child : children) visitInDrawingOrder(child, visit);
  }
}

std::vector<std::string> argumentsInDrawingOrder(const Node& root, std::string_view type,
                                                 std::string_view argument) {
  std::vector<std::string> found;
  visitInDrawingOrder(root, [&](const Node& node) {
    if (node.type != type) return;
    if (const auto* text = node.argument(argument).as<std::string>()) found.push_back(*text);
  });
  return found;
}

const Node* outermost(const Node& node, std::string_view type) {
  if (node.type == type) return &node;
  for (const Node& child : node.children)
    if (const Node* found = outermost(child, type)) return found;
  return nullptr;
}

}  // namespace

std::vector<std::string> imagesInDrawingOrder(const Node& root) {
  return argumentsInDrawingOrder(root, "Image", "name");
}

std::vector<std::string> textsInDrawingOrder(const Node& root) {
  return argumentsInDrawingOrder(root, "Text", "verbatim");
}

std::optional<std::string> widgetURL(const Node& root) {
  const Node* node = outermost(root, "widgetURL");
  if (!node) return std::nullopt;
  const auto* url = node->argument("url").as<std::string>();
  return url ? std::optional<std::string>(*url) : std::nullopt;
}

}  // namespace ui

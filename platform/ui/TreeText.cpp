/*
 * Renders a tree by one recursion that appends to a single string, parents before children; a node
 * at level 2 starts after four spaces.
 */
#include "platform/ui/TreeText.h"

#include "platform/ui/ValueJSON.h"

namespace ui {
namespace {

void appendNode(std::string& out, const Node& node, std::size_t level) {
  out.append(2 * level, ' ');
  out += names::name(node.kind);
  for (const auto& [name, value] : node.arguments) {
    out += ' ';
    out += name;
    out += '=';
    out += jsonText(value);
  }
  out += '\n';
  for (const Node& child : node.children) appendNode(out, child, level + 1);
}

}  // namespace

// Throws ArchiveError when jsonText cannot write an argument.
std::string treeText(const Node& root) {
  std::string out;
  appendNode(out, root, 0);
  return out;
}

}  // namespace ui

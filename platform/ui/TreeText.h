#pragma once

#include <string>

#include "platform/ui/Node.h"

namespace ui {

// The tree for people and tests: one node a line, its type then its arguments as name=JSON,
// children below it indented by two more spaces, in the order the node holds them.
//   widgetURL url="tovel-app://open?sos=1"
//     ZStack alignment="center"
std::string treeText(const Node& root);

}  // namespace ui

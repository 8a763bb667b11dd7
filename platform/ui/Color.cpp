/*
 * Gives a color its table name and its node, a leaf without children.
 */
#include "platform/ui/Color.h"

namespace ui {

std::string_view Color::name() const {
  return names::name(name_);
}

Node Color::makeNode(const EnvironmentValues&) const {
  return {NodeKind::color, {{"color", std::string(name())}}, {}};
}

}  // namespace ui

/*
 * Writes edge sets and insets as archive values, with edges in the order top, leading, bottom,
 * trailing.
 */
#include "platform/ui/Geometry.h"

namespace ui {

Value EdgeSet::value() const {
  if (*this == all) return "all";
  Value::Array edges;
  // Walks the table, so insertion order has no effect; an empty set gives an empty list.
  for (const auto& [edge, edgeName] : kEdgeNames)
    if (contains(edge)) edges.emplace_back(std::string(edgeName));
  return edges;
}

Value EdgeInsets::value() const {
  return Value::Object{{std::string(names::name(Edge::top)), top},
                       {std::string(names::name(Edge::leading)), leading},
                       {std::string(names::name(Edge::bottom)), bottom},
                       {std::string(names::name(Edge::trailing)), trailing}};
}

}  // namespace ui

#include "platform/ui/Geometry.h"

namespace ui {

Value EdgeSet::value() const {
  if (*this == all) return "all";
  Value::Array edges;
  for (const auto& [edge, edgeName] : kEdgeNames)
    if (contains(edge)) edges.emplace_back(std::string(edgeName));
  return edges;
}

Value EdgeInsets::value() const {
  return Value::Object{{std::string(name(Edge::top)), top},
                       {std::string(name(Edge::leading)), leading},
                       {std::string(name(Edge::bottom)), bottom},
                       {std::string(name(Edge::trailing)), trailing}};
}

}  // namespace ui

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
  return Value::Object{
      {"top", top}, {"leading", leading}, {"bottom", bottom}, {"trailing", trailing}};
}

}  // namespace ui

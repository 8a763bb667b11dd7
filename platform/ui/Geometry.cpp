#include "platform/ui/Geometry.h"

namespace ui {

std::string_view name(Alignment alignment) {
  switch (alignment) {
    case Alignment::center:
      return "center";
    case Alignment::top:
      return "top";
    case Alignment::bottom:
      return "bottom";
    case Alignment::leading:
      return "leading";
    case Alignment::trailing:
      return "trailing";
    case Alignment::topLeading:
      return "topLeading";
    case Alignment::topTrailing:
      return "topTrailing";
    case Alignment::bottomLeading:
      return "bottomLeading";
    case Alignment::bottomTrailing:
      return "bottomTrailing";
  }
  return "center";
}

std::string_view name(ContentMode mode) {
  return mode == ContentMode::fill ? "fill" : "fit";
}

std::string_view name(Edge edge) {
  switch (edge) {
    case Edge::top:
      return "top";
    case Edge::leading:
      return "leading";
    case Edge::bottom:
      return "bottom";
    case Edge::trailing:
      return "trailing";
  }
  return "top";
}

Value EdgeSet::value() const {
  if (*this == all) return "all";
  Value::Array edges;
  for (Edge edge : {Edge::top, Edge::leading, Edge::bottom, Edge::trailing})
    if (contains(edge)) edges.emplace_back(std::string(name(edge)));
  return edges;
}

Value EdgeInsets::value() const {
  return Value::Object{
      {"top", top}, {"leading", leading}, {"bottom", bottom}, {"trailing", trailing}};
}

}  // namespace ui

#pragma once

#include <tuple>
#include <utility>

#include "platform/ui/Geometry.h"
#include "platform/ui/ViewModifiers.h"

namespace ui {

// Lays its children over each other, the first at the back, each placed by `alignment`.
template <View... Children>
class ZStack : public ViewModifiers<ZStack<Children...>> {
 public:
  explicit ZStack(Alignment alignment, Children... children)
      : alignment_(alignment), children_(std::move(children)...) {}

  Node makeNode(const EnvironmentValues& environment) const {
    return {NodeKind::zStack,
            {{"alignment", std::string(names::name(alignment_))}},
            std::apply(
                [&](const Children&... child) {
                  return std::vector<Node>{resolve(child, environment)...};
                },
                children_)};
  }

 private:
  Alignment alignment_;
  std::tuple<Children...> children_;
};

}  // namespace ui

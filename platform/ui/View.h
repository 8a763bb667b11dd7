#pragma once

#include <concepts>

#include "platform/ui/Environment.h"
#include "platform/ui/Node.h"

namespace ui {

// A toolkit primitive: it turns itself into its node under an environment.
template <typename V>
concept PrimitiveView = requires(const V& view, const EnvironmentValues& environment) {
  { view.makeNode(environment) } -> std::same_as<Node>;
};

// A view built from other views: its body, built afresh under each environment.
template <typename V>
concept CompositeView = requires(const V& view) {
  view.body();
};

// Views are plain values, copied freely. What a view is comes first: asking whether a type
// that is no view is copyable could lead back to a view's converting constructor.
template <typename V>
concept View = (PrimitiveView<V> || CompositeView<V>)&&std::copyable<V>;

// The node tree of `view` under `environment`. A body is built with `environment` current, so
// the environment properties it reads yield that environment's values.
template <View V>
Node resolve(const V& view, const EnvironmentValues& environment) {
  if constexpr (PrimitiveView<V>) {
    return view.makeNode(environment);
  } else {
    auto body = [&] {
      EnvironmentScope scope(environment);
      return view.body();
    }();
    return resolve(body, environment);
  }
}

}  // namespace ui

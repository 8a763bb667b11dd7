#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "platform/ui/ErasedView.h"
#include "platform/ui/ViewModifiers.h"

namespace ui {

// "Some view": a result whose concrete type the caller need not know, as a body or a helper
// returns it. Unlike AnyView it is no part of the tree: it resolves to the wrapped view's own
// node.
class SomeView : public ViewModifiers<SomeView> {
 public:
  template <typename V>
  requires(!std::same_as<V, SomeView> && View<V>) SomeView(V view)
      : storage_(detail::erase(std::move(view))) {}

  Node makeNode(const EnvironmentValues& environment) const {
    return storage_->makeNode(environment);
  }

 private:
  std::shared_ptr<const detail::ViewStorage> storage_;
};

}  // namespace ui

#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "platform/ui/ErasedView.h"
#include "platform/ui/ViewModifiers.h"

namespace ui {

// Hides the type of the view it wraps, and says so in the tree: its node holds the wrapped
// view's node.
class AnyView : public ViewModifiers<AnyView> {
 public:
  template <typename V>
  requires(!std::same_as<V, AnyView> && View<V>) explicit AnyView(V view)
      : storage_(detail::erase(std::move(view))) {}

  Node makeNode(const EnvironmentValues& environment) const {
    return {NodeKind::anyView, {}, {storage_->makeNode(environment)}};
  }

 private:
  std::shared_ptr<const detail::ViewStorage> storage_;
};

}  // namespace ui

#pragma once

#include <memory>
#include <utility>

#include "platform/ui/View.h"

namespace ui::detail {

// A view whose type is hidden: the interface the holders below implement.
class ViewStorage {
 public:
  virtual ~ViewStorage() = default;
  virtual Node makeNode(const EnvironmentValues& environment) const = 0;
};

template <View V>
class ViewHolder final : public ViewStorage {
 public:
  explicit ViewHolder(V view) : view_(std::move(view)) {}
  Node makeNode(const EnvironmentValues& environment) const override {
    return resolve(view_, environment);
  }

 private:
  V view_;
};

// Shared and immutable, so copies of an erased view cost one reference count.
template <View V>
std::shared_ptr<const ViewStorage> erase(V view) {
  return std::make_shared<const ViewHolder<V>>(std::move(view));
}

}  // namespace ui::detail

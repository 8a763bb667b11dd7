#pragma once

#include <memory>
#include <utility>

#include "platform/ui/ErasedView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewModifiers.h"

namespace ui {

// A toolkit modifier: it wraps the node of its content in a node of its own.
template <typename M, typename Content>
concept PrimitiveModifier = requires(const M& modifier, const Content& content,
                                     const EnvironmentValues& environment) {
  { modifier.makeNode(content, environment) } -> std::same_as<Node>;
};

// What a modifier with a body receives: the view it modifies, as a view of its own that adds
// no node.
class ViewModifierContent : public ViewModifiers<ViewModifierContent> {
 public:
  // Not a copy of itself: checking View<ViewModifierContent> would otherwise recurse.
  template <typename Content>
  requires(!std::same_as<Content, ViewModifierContent> &&
           View<Content>) explicit ViewModifierContent(Content content)
      : storage_(detail::erase(std::move(content))) {}

  Node makeNode(const EnvironmentValues& environment) const {
    return storage_->makeNode(environment);
  }

 private:
  std::shared_ptr<const detail::ViewStorage> storage_;
};

// A modifier of the system's own, built from toolkit modifiers: `body(content)` returns the
// content with them applied. It is resolved through its body and has no node of its own.
template <typename M>
concept ViewModifier = std::copyable<M> &&
    requires(const M& modifier, ViewModifierContent content) {
  { modifier.body(content) } -> View;
};

// A view with one modifier applied to it.
template <typename Content, typename Modifier>
class ModifiedContent : public ViewModifiers<ModifiedContent<Content, Modifier>> {
 public:
  ModifiedContent(Content content, Modifier modifier)
      : content_(std::move(content)), modifier_(std::move(modifier)) {}

  Node makeNode(const EnvironmentValues& environment) const {
    if constexpr (PrimitiveModifier<Modifier, Content>) {
      return modifier_.makeNode(content_, environment);
    } else {
      static_assert(ViewModifier<Modifier>, "a modifier either makes a node or has a body");
      auto body = [&] {
        EnvironmentScope scope(environment);
        return modifier_.body(ViewModifierContent(content_));
      }();
      return resolve(body, environment);
    }
  }

 private:
  Content content_;
  Modifier modifier_;
};

}  // namespace ui

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/NodeKind.h"
#include "platform/ui/Value.h"

namespace ui {

// One node of a built view tree: what a view resolves to once its body has been built under an
// environment. The archive, the text form and the host's renderer all work on these.
//
// `kind` says which toolkit view or modifier the node is; the archive writes it by its name.
// `arguments` holds the node's own values and `children` its nested nodes, both in the order
// and with the roles that the kind's entry in NodeSchema.cpp gives; names of alignments, modes
// and colors are held as the text their enumeration's table writes.
struct Node {
  NodeKind kind;
  Value::Object arguments;
  std::vector<Node> children;

  const Value& argument(std::string_view key) const;
  // The argument `key` as text; empty when it holds none.
  std::string textArgument(std::string_view key) const {
    const auto* text = argument(key).as<std::string>();
    return text ? *text : std::string();
  }
  // The argument `key` read as one of E's names; none when it is null or no such name.
  template <names::NamedEnum E>
  std::optional<E> namedArgument(std::string_view key) const {
    const auto* text = argument(key).as<std::string>();
    return text ? names::parse<E>(*text) : std::nullopt;
  }

  friend bool operator==(const Node&, const Node&) = default;
};

}  // namespace ui

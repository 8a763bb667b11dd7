#pragma once

#include "platform/ui/Environment.h"
#include "platform/ui/View.h"

namespace ui {

// Builds its content under an environment with one value replaced.
template <typename T>
struct EnvironmentKeyWritingModifier {
  T EnvironmentValues::*keyPath;
  T value;

  template <View Content>
  Node makeNode(const Content& content, const EnvironmentValues& environment) const {
    EnvironmentValues written = environment;
    written.*keyPath = value;
    return {NodeKind::environmentKeyWritingModifier,
            environmentArgument(keyPath, value),
            {resolve(content, written)}};
  }
};

}  // namespace ui

#pragma once

#include <string>

#include "platform/ui/ViewModifiers.h"

namespace ui {

// Shows its text as it is: no localisation lookup. The font and the alignment of its lines
// come from the environment.
class Text : public ViewModifiers<Text> {
 public:
  explicit Text(std::string verbatim) : verbatim_(std::move(verbatim)) {}

  Node makeNode(const EnvironmentValues&) const {
    return {NodeKind::text, {{"verbatim", verbatim_}}, {}};
  }

 private:
  std::string verbatim_;
};

}  // namespace ui

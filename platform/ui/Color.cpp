#include "platform/ui/Color.h"

namespace ui {

std::string_view Color::name() const {
  switch (name_) {
    case Name::clear:
      return "clear";
    case Name::white:
      return "white";
    case Name::black:
      return "black";
  }
  return "clear";
}

Node Color::makeNode(const EnvironmentValues&) const {
  return {"Color", {{"color", std::string(name())}}, {}};
}

}  // namespace ui

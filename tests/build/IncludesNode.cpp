// Reaches into the view toolkit: builds only in a target that links ui.
#include "platform/ui/Node.h"

namespace tests {

ui::Node aRectangle() {
  return {ui::NodeKind::rectangle, {}, {}};
}

}  // namespace tests

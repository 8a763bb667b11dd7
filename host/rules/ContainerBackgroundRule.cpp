/*
 * Decides from a view tree and an OS version whether the phone shows its notice in place of the
 * widget; the warning rests on that same decision, so the two cannot disagree.
 */
#include "host/rules/ContainerBackgroundRule.h"

#include <algorithm>

namespace host {
namespace {

constexpr foundation::OperatingSystemVersion kFirstWithNotice{17, 0, 0};

// Searches depth first and stops at the first match, so a declaration at any depth counts, the
// root included.
bool declaresContainerBackground(const ui::Node& node) {
  return node.kind == ui::NodeKind::containerBackground ||
         std::ranges::any_of(node.children, declaresContainerBackground);
}

}  // namespace

bool showsContainerBackgroundNotice(const ui::Node& view, foundation::OperatingSystemVersion os) {
  return os >= kFirstWithNotice && !declaresContainerBackground(view);
}

std::optional<std::string> containerBackgroundWarning(const ui::Node& view,
                                                      foundation::OperatingSystemVersion os) {
  if (!showsContainerBackgroundNotice(view, os)) return std::nullopt;
  return "the view declares no container background: on OS " + os.text() +
         " the phone shows its notice to adopt the container background API in place of the "
         "widget";
}

}  // namespace host

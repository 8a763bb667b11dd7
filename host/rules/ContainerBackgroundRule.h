#pragma once

#include <optional>
#include <string>

#include "platform/foundation/ProcessInfo.h"
#include "platform/ui/Node.h"

namespace host {

// From OS 17.0 on the phone shows a widget whose view declares no container background as its
// notice to adopt the container background API, in place of the widget.
bool showsContainerBackgroundNotice(const ui::Node& view, foundation::OperatingSystemVersion os);

// What the host warns of such a view; none for a view the phone draws as it is.
std::optional<std::string> containerBackgroundWarning(const ui::Node& view,
                                                      foundation::OperatingSystemVersion os);

}  // namespace host

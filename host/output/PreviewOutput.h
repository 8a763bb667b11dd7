#pragma once

#include <string>
#include <vector>

#include "host/extension/ExtensionClient.h"

namespace host {

// What `widgethost previews` prints, ending in a line feed: JSON for other programs,
// `[{"name", "widget": kind or null, "families": [...], "contentMarginsDisabled": bool}]` in
// the order the extension declares them, or lines for people.
std::string previewsJSON(const std::vector<PreviewInfo>& previews);
std::string previewsText(const std::vector<PreviewInfo>& previews);

}  // namespace host

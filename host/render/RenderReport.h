#pragma once

#include <string>
#include <vector>

#include "host/render/RenderRequest.h"

namespace host::render {

// What `render --json` prints: one JSON object with the file, its size in pixels, the tap URL,
// the warnings, every text and image as drawn, and the phone's settings the picture was drawn
// under.
std::string renderReportJSON(const std::string& file, const RenderRequest& request,
                             const RenderResult& result, const std::vector<std::string>& warnings);

}  // namespace host::render

#pragma once

#include "host/render/RenderRequest.h"
#include "platform/foundation/JSONWriter.h"

namespace host::render {

// What `render --json` tells of the drawing itself, as members of the object `json` is in: the
// phone's settings the picture was drawn under, and every text and image as drawn.
void writeDrawnContent(foundation::JSONWriter& json, const RenderRequest& request,
                       const RenderResult& result);

}  // namespace host::render

#pragma once

#include "host/render/Picture.h"
#include "host/render/RenderRequest.h"

namespace host::render {

// A drawn picture and what drawing it found.
struct Rendering {
  RenderResult result;
  Picture picture;
};

}  // namespace host::render

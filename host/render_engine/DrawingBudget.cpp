/*
 * Fixes a deadline when made and throws RenderError from each check() past it; the steady clock
 * keeps changes of system time from moving it.
 */
#include "host/render_engine/DrawingBudget.h"

#include <string>

#include "host/render/RenderRequest.h"

namespace host::render::engine {

DrawingBudget::DrawingBudget() : deadline_(std::chrono::steady_clock::now() + kLimit) {}

void DrawingBudget::check() const {
  if (std::chrono::steady_clock::now() > deadline_)
    throw RenderError("drawing the view takes longer than " + std::to_string(kLimit.count()) +
                      " s");
}

}  // namespace host::render::engine

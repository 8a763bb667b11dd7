/*
 * Lets a RenderError leave the renderer as false with its message, and exports the function table
 * that the host looks up.
 */
#include "host/render/DrawingModule.h"

#include "host/render/Renderer.h"

namespace host::render {
namespace {

bool renderPNGReportingErrors(const RenderRequest& request, const std::filesystem::path& file,
                              RenderResult& result, std::string& error) {
  try {
    result = renderPNG(request, file);
    return true;
  } catch (const RenderError& failure) {
    error = failure.what();
    return false;
  }
}

constexpr DrawingFunctions kFunctions{&renderPNGReportingErrors};

}  // namespace
}  // namespace host::render

// C linkage keeps the name unmangled, so a lookup by kDrawingFunctionsSymbol can find it.
extern "C" __attribute__((visibility("default"))) const host::render::DrawingFunctions*
widgethostDrawingFunctions() {
  return &host::render::kFunctions;
}

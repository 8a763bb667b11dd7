/*
 * Finds the drawing module beside the host, loads it once, and passes each drawing call through
 * the function table it returns. The table's functions report failure as false with a reason,
 * which the wrappers here turn back into a RenderError, so callers see plain throwing functions.
 * Every wrapper reaches the table through functions(), so whichever is called first does the
 * loading.
 */
#include "host/render/Drawing.h"

#include <dlfcn.h>

#include "host/render/DrawingModule.h"
#include "host/support/HostFolder.h"

namespace host::render {
namespace {

namespace fs = std::filesystem;

struct LoadedModule {
  const DrawingFunctions* functions = nullptr;
  std::string failure;  // why there are none
};

fs::path moduleBesideHost() {
  return hostFolder() / kDrawingModuleFile;
}

LoadedModule load() {
  const fs::path file = moduleBesideHost();
  // Kept for the life of the process: pictures are drawn until the host exits.
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return {nullptr, "cannot load the drawing module: " + std::string(::dlerror())};
  using Entry = const DrawingFunctions* (*)();
  auto entry = reinterpret_cast<Entry>(::dlsym(handle, kDrawingFunctionsSymbol));
  if (!entry) return {nullptr, file.string() + " is no drawing module"};
  return {entry(), {}};
}

const DrawingFunctions& functions() {
  // Initialized once, even when several threads make the first call together. A failed load is
  // kept as well, so later calls throw the same reason without trying again.
  static const LoadedModule module = load();
  if (!module.functions) throw RenderError(module.failure);
  return *module.functions;
}

}  // namespace

// Swallowing the error loses nothing about a failed load: functions() remembers it and throws it
// again at the first drawing.
void loadDrawing(const fs::path& assetsDirectory) {
  try {
    functions().prepareFonts(assetsDirectory);
  } catch (const RenderError&) {
  }
}

RenderResult renderPNG(const RenderRequest& request, const fs::path& file, LinkPolicy links) {
  RenderResult result;
  std::string error;
  if (!functions().renderPNG(request, file, links, result, error)) throw RenderError(error);
  return result;
}

Rendering render(const RenderRequest& request) {
  Rendering rendering;
  std::string error;
  if (!functions().render(request, rendering, error)) throw RenderError(error);
  return rendering;
}

void writePNG(const Picture& picture, const fs::path& file, LinkPolicy links) {
  std::string error;
  if (!functions().writePNG(picture, file, links, error)) throw RenderError(error);
}

Picture readPNG(const fs::path& file) {
  Picture picture;
  std::string error;
  if (!functions().readPNG(file, picture, error)) throw RenderError(error);
  return picture;
}

}  // namespace host::render

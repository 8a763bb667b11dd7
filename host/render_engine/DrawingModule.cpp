#include "host/render/DrawingModule.h"

#include "host/render_engine/BundleFont.h"
#include "host/render_engine/PngFile.h"
#include "host/render_engine/Renderer.h"

namespace host::render::engine {
namespace {

// Runs `work`, turning a RenderError into false and its reason: the host catches no exception
// type of the module's own copy of the code.
template <typename Work>
bool reportingErrors(std::string& error, Work&& work) {
  try {
    work();
    return true;
  } catch (const RenderError& failure) {
    error = failure.what();
    return false;
  }
}

bool renderPNGReportingErrors(const RenderRequest& request, const std::filesystem::path& file,
                              LinkPolicy links, RenderResult& result, std::string& error) {
  return reportingErrors(error, [&] { result = renderPNG(request, file, links); });
}

bool renderReportingErrors(const RenderRequest& request, Rendering& rendering, std::string& error) {
  return reportingErrors(error, [&] { rendering = render(request); });
}

bool writePNGReportingErrors(const Picture& picture, const std::filesystem::path& file,
                             LinkPolicy links, std::string& error) {
  return reportingErrors(error, [&] { writePNG(picture, file, links); });
}

bool readPNGReportingErrors(const std::filesystem::path& file, Picture& picture,
                            std::string& error) {
  return reportingErrors(error, [&] { picture = readPNG(file); });
}

// A configuration that cannot be made now is made, and its failure reported, by the first
// picture.
void prepareFontsIgnoringErrors(const std::filesystem::path& assetsDirectory) {
  std::string error;
  reportingErrors(error, [&] { prepareBundleTypography(assetsDirectory); });
}

constexpr DrawingFunctions kFunctions{&renderPNGReportingErrors, &renderReportingErrors,
                                      &writePNGReportingErrors, &readPNGReportingErrors,
                                      &prepareFontsIgnoringErrors};

}  // namespace
}  // namespace host::render::engine

extern "C" __attribute__((visibility("default"))) const host::render::DrawingFunctions*
widgethostDrawingFunctions() {
  return &host::render::engine::kFunctions;
}

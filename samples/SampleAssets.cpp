/*
 * Fills a fresh temporary folder with generated PNG pictures and the bundle's font, removes it on
 * destruction, and assembles render requests that point at such a folder. The folder has to exist
 * for as long as a request is still to be drawn from it.
 */
#include "samples/SampleAssets.h"

#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <stdexcept>

#include "platform/foundation/ProcessInfo.h"

namespace samples {
namespace {

// A calm diagonal gradient with two soft discs, so scaling, tinting and cropping all show.
void writeGradient(const std::filesystem::path& file, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cairo = cairo_create(surface);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, width, height);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.98, 0.72, 0.55);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.36, 0.42, 0.78);
  cairo_set_source(cairo, gradient);
  cairo_paint(cairo);
  // The context took its own reference in cairo_set_source, so this releases only the local one.
  cairo_pattern_destroy(gradient);
  // Scaling by the shorter side keeps the discs in proportion: a 200 by 100 picture gets radii of
  // 30 and, for the second disc, 24.
  const double radius = std::min(width, height) * 0.3;
  cairo_set_source_rgba(cairo, 1, 1, 1, 0.35);
  cairo_arc(cairo, width * 0.25, height * 0.35, radius, 0, 2 * M_PI);
  cairo_fill(cairo);
  cairo_set_source_rgba(cairo, 0.2, 0.5, 0.4, 0.45);
  cairo_arc(cairo, width * 0.8, height * 0.75, radius * 0.8, 0, 2 * M_PI);
  cairo_fill(cairo);
  // The surface is a separate reference and outlives the context, so the finished drawing can
  // still be written out.
  cairo_destroy(cairo);
  if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file.string());
  cairo_surface_destroy(surface);
}

}  // namespace

SampleAssets::SampleAssets(const std::vector<Picture>& pictures) {
  std::string pattern = (std::filesystem::temp_directory_path() / "render-assets-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, which is why the pattern is a mutable string;
  // afterwards it holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  directory_ = pattern;
  for (const Picture& picture : pictures)
    writeGradient(directory_ / (picture.name + ".png"), picture.width, picture.height);
  std::filesystem::copy_file(TOVEL_BUNDLE_FONT, directory_ / "Inter-Medium.otf");
}

SampleAssets::~SampleAssets() {
  // Passing an error_code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

host::render::RenderRequest request(ui::Node view, widgetkit::WidgetFamily family,
                                    const std::filesystem::path& assets, const char* os,
                                    const char* device) {
  host::render::RenderRequest request;
  request.view = std::move(view);
  request.settings.family = family;
  // Precondition: the device names a known profile and the OS string parses, since both results
  // are dereferenced directly.
  request.settings.device = *host::deviceProfile(device);
  request.settings.os = *foundation::OperatingSystemVersion::parse(os);
  request.assetsDirectory = assets;
  request.contentMarginsDisabled = true;
  return request;
}

}  // namespace samples

/*
 * Supplies the render tests with view trees, picture files and ready requests. The widget views
 * are resolved for a chosen family and OS version and passed through the archive, so tests draw a
 * decoded tree. TestAssets owns a temporary folder of generated pictures and a font, and its path
 * goes into the request, so it must outlive the drawing. The announced OS version is state of the
 * whole process, changed for a moment while a view is resolved.
 */
#include "tests/host/render/RenderFixtures.h"

#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <stdexcept>

#include "calming_tool/EmotionResolverWidgetView.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/ui/Archive.h"
#include "platform/ui/Toolkit.h"
#include "sos/SOSWidget.h"
#include "technique/TechniqueWidget.h"

namespace host::render::testing {

ui::Node node(ui::NodeKind kind, ui::Value::Object arguments, std::vector<ui::Node> children) {
  return ui::Node{kind, std::move(arguments), std::move(children)};
}

// The image stretches to whatever size it is given, while fill with no ratio of its own keeps the
// picture's proportions and lets it overshoot the frame.
ui::Node filledImage(const std::string& name) {
  return ui::resolve(ui::Image(name)
                         .resizable(ui::EdgeInsets{}, ui::Image::ResizingMode::stretch)
                         .aspectRatio(std::nullopt, ui::ContentMode::fill),
                     {});
}

namespace {

// Resolves a view as the given OS version would see it. The version text must parse, since the
// result is used unchecked.
template <ui::View V>
ui::Node drawn(const V& view, widgetkit::WidgetFamily family, const char* os) {
  foundation::processInfo::announceOperatingSystemVersion(
      *foundation::OperatingSystemVersion::parse(os));
  ui::EnvironmentValues environment;
  environment.widgetFamily = family;
  // Resolving has to happen before the version is set back, because that is when the view's code
  // runs. Version 18 is then announced again so that the next fixture does not inherit this one's.
  const std::string archive = ui::archive::encode(ui::resolve(view, environment));
  foundation::processInfo::announceOperatingSystemVersion({18, 0, 0});
  // Returning the decoded tree means that anything the archive does not carry is missing from the
  // drawing too.
  return ui::archive::decode(archive);
}

}  // namespace

ui::Node techniqueView(const std::string& text, std::int64_t backgroundIndex,
                       widgetkit::WidgetFamily family, const char* os, const std::string& url) {
  const tovel::WidgetTechnique technique{"1", text, "#CDF1FF", url};
  return drawn(tovel::TechniqueWidget(technique, backgroundIndex), family, os);
}

ui::Node toolView(widgetkit::WidgetFamily family, const char* os) {
  const tovel::EmotionResolverEntry entry{foundation::Date(), tovel::Tools::takeABreath};
  return drawn(tovel::EmotionResolverWidgetView(entry), family, os);
}

ui::Node sosView(widgetkit::WidgetFamily family, const char* os) {
  return drawn(tovel::SOSWidget(), family, os);
}

namespace {

// A calm diagonal gradient with two soft discs, so scaling, tinting and cropping all show.
void writeGradient(const std::filesystem::path& file, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cairo = cairo_create(surface);
  // The gradient runs from the top left to the bottom right corner, so a crop or a stretch in
  // either direction changes the colors seen.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, width, height);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.98, 0.72, 0.55);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.36, 0.42, 0.78);
  cairo_set_source(cairo, gradient);
  cairo_paint(cairo);
  cairo_pattern_destroy(gradient);
  // Taken from the shorter side, so the discs stay round and in proportion in wide pictures: 153
  // pixels for 1092 by 510, 180 for 600 by 600.
  const double radius = std::min(width, height) * 0.3;
  cairo_set_source_rgba(cairo, 1, 1, 1, 0.35);
  cairo_arc(cairo, width * 0.25, height * 0.35, radius, 0, 2 * M_PI);
  cairo_fill(cairo);
  cairo_set_source_rgba(cairo, 0.2, 0.5, 0.4, 0.45);
  cairo_arc(cairo, width * 0.8, height * 0.75, radius * 0.8, 0, 2 * M_PI);
  cairo_fill(cairo);
  // The context is released once drawing is done; the surface has to stay until the file is
  // written.
  cairo_destroy(cairo);
  if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file.string());
  cairo_surface_destroy(surface);
}

}  // namespace

TestAssets::TestAssets(const std::vector<Picture>& pictures) {
  std::string pattern = (std::filesystem::temp_directory_path() / "render-assets-XXXXXX").string();
  // mkdtemp replaces the six X in place with a unique ending, so it needs the string's own
  // writable buffer, and the string then names the folder it created.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  directory_ = pattern;
  for (const Picture& picture : pictures)
    writeGradient(directory_ / (picture.name + ".png"), picture.width, picture.height);
  // The font lies beside the pictures under a fixed file name, whatever the file it is copied from
  // is called.
  std::filesystem::copy_file(TOVEL_TEST_FONT, directory_ / "Inter-Medium.otf");
}

TestAssets::~TestAssets() {
  // With an error code the removal reports failure instead of throwing, and an exception leaving a
  // destructor would end the test run.
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

// Names and sizes of the pictures to generate, both square and wide. The names become file names,
// so they must match the image names in the views exactly, spaces included.
std::vector<TestAssets::Picture> widgetPictures() {
  return {{"technique-bg-7", 474, 474}, {"technique-bg-7-L", 1092, 510},
          {"technique-bg-8", 600, 600}, {"technique-bg-8-L", 600, 600},
          {"Take a breath", 474, 474},  {"Take a breath-L", 1092, 510},
          {"sos-l-1", 1092, 510},       {"square", 600, 600}};
}

// Device and OS must be texts their parsers know, since both results are used unchecked. Content
// margins are switched off, so a test that wants them sets the field back on the request it gets.
RenderRequest request(ui::Node view, widgetkit::WidgetFamily family,
                      const std::filesystem::path& assets, const char* os, const char* device) {
  RenderRequest request;
  request.view = std::move(view);
  request.family = family;
  request.device = *deviceProfile(device);
  request.os = *foundation::OperatingSystemVersion::parse(os);
  request.assetsDirectory = assets;
  request.contentMarginsDisabled = true;
  return request;
}

}  // namespace host::render::testing

#include "tests/host/render/RenderFixtures.h"

#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <stdexcept>

namespace host::render::testing {

ui::Node node(ui::NodeKind kind, ui::Value::Object arguments, std::vector<ui::Node> children) {
  return ui::Node{kind, std::move(arguments), std::move(children)};
}

ui::Node filledImage(const std::string& name, const char* accentedMode) {
  ui::Node image = node(ui::NodeKind::image, {{"name", name}, {"bundle", nullptr}});
  ui::Node resizable = node(
      ui::NodeKind::resizable,
      {{"capInsets", ui::Value::Object{{"top", 0}, {"leading", 0}, {"bottom", 0}, {"trailing", 0}}},
       {"resizingMode", "stretch"}},
      {std::move(image)});
  if (accentedMode)
    resizable =
        node(ui::NodeKind::widgetAccentedRenderingMode, {{"mode", accentedMode}}, {resizable});
  return node(ui::NodeKind::aspectRatioLayout, {{"aspectRatio", nullptr}, {"contentMode", "fill"}},
              {std::move(resizable)});
}

ui::Node withWidgetBackground(ui::Node content, const char* color, bool os17) {
  ui::Node background = node(ui::NodeKind::color, {{"color", color}});
  if (os17)
    return node(ui::NodeKind::containerBackground,
                {{"placement", "widget"}, {"alignment", "center"}},
                {std::move(content), std::move(background)});
  return node(ui::NodeKind::backgroundModifier, {{"alignment", "center"}},
              {std::move(content), std::move(background)});
}

ui::Node techniqueTree(const std::string& text, const std::string& picture, double fontSize,
                       bool os17, const std::string& url) {
  ui::Node words = node(ui::NodeKind::text, {{"verbatim", text}});
  words = node(ui::NodeKind::foregroundColor, {{"color", "white"}}, {words});
  words = node(ui::NodeKind::environmentKeyWritingModifier,
               {{"key", "multilineTextAlignment"}, {"value", "center"}}, {words});
  words =
      node(ui::NodeKind::environmentKeyWritingModifier,
           {{"key", "font"},
            {"value", ui::Value::Object{{"custom", "EuclidCircularB-Medium"}, {"size", fontSize}}}},
           {words});
  words = node(ui::NodeKind::paddingLayout, {{"edges", "all"}, {"insets", nullptr}}, {words});
  ui::Node backdrop =
      node(ui::NodeKind::widgetAccentable, {{"isAccentable", true}}, {filledImage(picture)});
  ui::Node stack = node(ui::NodeKind::zStack, {{"alignment", "center"}}, {backdrop, words});
  return node(ui::NodeKind::widgetURL, {{"url", url}},
              {withWidgetBackground(stack, "clear", os17)});
}

ui::Node artworkTree(const std::string& picture, bool os18, bool os17, const char* background) {
  ui::Node content = filledImage(picture, os18 ? "accentedDesaturated" : nullptr);
  if (os18) {
    content = node(ui::NodeKind::overlayModifier, {{"alignment", "center"}},
                   {node(ui::NodeKind::color, {{"color", "clear"}}), content});
    content = node(ui::NodeKind::clipEffect, {{"eoFill", false}, {"antialiased", false}},
                   {content, node(ui::NodeKind::rectangle)});
    content = node(ui::NodeKind::anyView, {}, {content});
  }
  content = node(ui::NodeKind::conditionalContent,
                 {{"side", os18 ? "trueContent" : "falseContent"}}, {content});
  ui::Node stack = node(ui::NodeKind::zStack, {{"alignment", "center"}}, {content});
  if (background) stack = withWidgetBackground(stack, background, os17);
  return node(ui::NodeKind::widgetURL, {{"url", "tovel-app://open?sos=1"}}, {stack});
}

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
  cairo_pattern_destroy(gradient);
  const double radius = std::min(width, height) * 0.3;
  cairo_set_source_rgba(cairo, 1, 1, 1, 0.35);
  cairo_arc(cairo, width * 0.25, height * 0.35, radius, 0, 2 * M_PI);
  cairo_fill(cairo);
  cairo_set_source_rgba(cairo, 0.2, 0.5, 0.4, 0.45);
  cairo_arc(cairo, width * 0.8, height * 0.75, radius * 0.8, 0, 2 * M_PI);
  cairo_fill(cairo);
  cairo_destroy(cairo);
  if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file.string());
  cairo_surface_destroy(surface);
}

}  // namespace

TestAssets::TestAssets(const std::vector<Picture>& pictures) {
  std::string pattern = (std::filesystem::temp_directory_path() / "render-assets-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  directory_ = pattern;
  for (const Picture& picture : pictures)
    writeGradient(directory_ / (picture.name + ".png"), picture.width, picture.height);
  std::filesystem::copy_file(TOVEL_TEST_FONT, directory_ / "Inter-Medium.otf");
}

TestAssets::~TestAssets() {
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::vector<TestAssets::Picture> widgetPictures() {
  return {{"technique-bg-7", 474, 474},
          {"technique-bg-7-L", 1092, 510},
          {"Take a breath", 474, 474},
          {"Take a breath-L", 1092, 510},
          {"square", 600, 600}};
}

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

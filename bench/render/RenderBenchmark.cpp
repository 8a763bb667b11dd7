// The renderer against its floor: the same Cairo and Pango calls made directly, and the picture
// written as the renderer writes it (the Sub filter, libdeflate at level 1, one compressor kept
// from picture to picture). The background is decoded once and kept, as the renderer keeps the
// bundle's images across its pictures. Reports both times, the ratio and the PNG sizes.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <numbers>

#include "bench/render/PlainPng.h"
#include "bench/support/RatioReporter.h"
#include "host/render_engine/BundleFont.h"
#include "host/render_engine/Renderer.h"
#include "samples/SampleAssets.h"
#include "samples/WidgetViews.h"

namespace {

using namespace host::render;
using namespace host::render::engine;

constexpr const char* kText =
    "When I notice my shoulders rising, then I will drop them and breathe out slowly";
constexpr int kPictureIndex = 7;
constexpr const char* kPicture = "technique-bg-7-L";  // its picture in the medium family

const samples::SampleAssets& assets() {
  static const samples::SampleAssets made({{kPicture, 1092, 510}});
  return made;
}

std::filesystem::path output(const char* name) {
  return std::filesystem::temp_directory_path() / name;
}

RenderRequest mediumTechniqueWidget() {
  constexpr auto kFamily = widgetkit::WidgetFamily::systemMedium;
  RenderRequest request =
      samples::request(samples::techniqueView(kText, kPictureIndex, kFamily, "18.0"), kFamily,
                       assets().directory(), "18.0", "430x932");
  return request;
}

void rendererWholeRender(benchmark::State& state) {
  const RenderRequest request = mediumTechniqueWidget();
  const auto file = output("render-benchmark-renderer.png");
  for (auto _ : state) benchmark::DoNotOptimize(renderPNG(request, file));
  state.counters["png_bytes"] = double(std::filesystem::file_size(file));
}

// The widget drawn by hand: the picture covering the medium widget at @3x, the rounded
// corners, the padded, centred white text in the bundle's font.
void plainCairoAndPango(benchmark::State& state) {
  // Share the renderer's font set-up, so both draw with the same fonts.
  const auto typography = bundleTypography(assets().directory());
  const auto file = output("render-benchmark-plain.png");
  const double scale = 3, width = 364, height = 170, padding = 16;
  cairo_surface_t* picture = cairo_image_surface_create_from_png(
      (assets().directory() / (std::string(kPicture) + ".png")).c_str());
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
  for (auto _ : state) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width * scale), int(height * scale));
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, scale, scale);
    const double r = 23;
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, width - r, r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cairo, width - r, height - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cairo, r, height - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cairo, r, r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cairo);
    cairo_clip(cairo);
    const double pictureWidth = cairo_image_surface_get_width(picture);
    const double pictureHeight = cairo_image_surface_get_height(picture);
    const double cover = std::max(width / pictureWidth, height / pictureHeight);
    cairo_save(cairo);
    cairo_translate(cairo, (width - pictureWidth * cover) / 2,
                    (height - pictureHeight * cover) / 2);
    cairo_scale(cairo, cover, cover);
    cairo_set_source_surface(cairo, picture, 0, 0);
    cairo_paint(cairo);
    cairo_restore(cairo);

    cairo_identity_matrix(cairo);
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kBundleFontName);
    pango_font_description_set_absolute_size(font, 18 * scale * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, kText, -1);
    pango_layout_set_width(layout, int((width - 2 * padding) * scale * PANGO_SCALE));
    pango_layout_set_height(layout, int((height - 2 * padding) * scale * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    int textWidth = 0, textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_move_to(cairo, padding * scale, (height * scale - textHeight) / 2);
    pango_cairo_show_layout(cairo, layout);
    g_object_unref(layout);
    cairo_destroy(cairo);
    if (plainWritePNG(surface, file.c_str(), compressor) != 0) state.SkipWithError("no PNG");
    cairo_surface_destroy(surface);
  }
  libdeflate_free_compressor(compressor);
  cairo_surface_destroy(picture);
  state.counters["png_bytes"] = double(std::filesystem::file_size(file));
}

BENCHMARK(rendererWholeRender)->Unit(benchmark::kMillisecond);
BENCHMARK(plainCairoAndPango)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runBeside(argc, argv, [](const bench::MeasuredTimes& times) {
    // CPU time is the steadier measure on a shared machine; wall time is shown beside it.
    if (auto ratio = times.ratio("rendererWholeRender", "plainCairoAndPango"))
      std::cout << "renderer / plain way: " << ratio->cpu << " of CPU time, " << ratio->real
                << " of wall time (the same work: target at most 1.1)\n";
  });
}

/*
 * Turns a render request into pixels, either as a Picture in memory or as a PNG file. Both entry
 * points go through draw, which swaps in the notice where it applies, lays the view out, prepares
 * a clipped Cairo surface with its backdrop and lets a Painter fill it. Layout and painting share
 * one typography and one AssetImages, whose lists of missing and refused images are read after
 * both are done. Drawing coordinates are points, which the context's scale turns into device
 * pixels.
 */
#include "host/render_engine/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/render_engine/Accent.h"
#include "host/render_engine/AssetImages.h"
#include "host/render_engine/BundleFont.h"
#include "host/render_engine/ContainerBackgroundNotice.h"
#include "host/render_engine/Layout.h"
#include "host/render_engine/Painter.h"
#include "host/render_engine/PictureSurface.h"
#include "host/render_engine/PngFile.h"
#include "host/rules/ContainerBackgroundRule.h"

namespace host::render::engine {
namespace {

struct CairoDeleter {
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

void roundedRectangle(cairo_t* cairo, const Rect& rect, double radius) {
  // Half the shorter side at most, or the corner arcs would overlap: a 100 x 40 rectangle asked
  // for a radius of 30 gets 20.
  radius = std::min({radius, rect.width / 2, rect.height / 2});
  constexpr double kQuarterTurn = std::numbers::pi / 2;
  // Keeps the first arc from being joined to an earlier current point. Between the arcs, clockwise
  // from the top right corner, cairo_arc adds the straight edges itself.
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, rect.maxX() - radius, rect.y + radius, radius, -kQuarterTurn, 0);
  cairo_arc(cairo, rect.maxX() - radius, rect.maxY() - radius, radius, 0, kQuarterTurn);
  cairo_arc(cairo, rect.x + radius, rect.maxY() - radius, radius, kQuarterTurn, 2 * kQuarterTurn);
  cairo_arc(cairo, rect.x + radius, rect.y + radius, radius, 2 * kQuarterTurn, 3 * kQuarterTurn);
  cairo_close_path(cairo);
}

// The system's widget background, drawn behind every widget as the appearance has it.
constexpr Color kLightWidgetBackground{1, 1, 1};
constexpr Color kDarkWidgetBackground{0.11, 0.11, 0.118};

Color systemBackground(ui::ColorScheme appearance) {
  return appearance == ui::ColorScheme::dark ? kDarkWidgetBackground : kLightWidgetBackground;
}

Color primaryColor(ui::ColorScheme appearance) {
  return appearance == ui::ColorScheme::dark ? kWhite : kBlack;
}

struct Drawn {
  RenderResult result;
  CairoSurfacePtr surface;
};

// The notice, edge to edge, in place of a view the phone will not show.
RenderRequest noticeInPlaceOf(const RenderRequest& request) {
  // A full copy, so the notice is drawn for the same device and settings as the view it replaces.
  RenderRequest notice = request;
  notice.view = containerBackgroundNotice();
  notice.contentMarginsDisabled = true;
  return notice;
}

Drawn draw(const RenderRequest& asked) {
  const bool notice = showsContainerBackgroundNotice(asked.view, asked.settings.os);
  const std::optional<RenderRequest> replaced =
      notice ? std::optional(noticeInPlaceOf(asked)) : std::nullopt;
  // May refer into `replaced`, which therefore has to live as long as this reference. Below,
  // `asked` serves only for the tap URL.
  const RenderRequest& request = replaced ? *replaced : asked;
  const auto typography = bundleTypography(request.assetsDirectory);
  AssetImages images(request.assetsDirectory, request.settings.tint);
  const WidgetLayout laidOut = layout(request, *typography, images);
  const double scale = request.settings.device.scale;
  // Rounded to the nearest whole pixel: 338 x 158 points at scale 3 make 1014 x 474.
  const int width = int(std::lround(laidOut.bounds.width * scale));
  const int height = int(std::lround(laidOut.bounds.height * scale));

  CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  // A context made on a failed surface is itself in an error state, so the one status check below
  // covers both.
  std::unique_ptr<cairo_t, CairoDeleter> cairo(cairo_create(surface.get()));
  if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS)
    throw RenderError("cannot make a picture of " + std::to_string(width) + "x" +
                      std::to_string(height) + " pixels");
  // Comes before the clip, whose bounds and radius are in points.
  cairo_scale(cairo.get(), scale, scale);
  // Whatever the content does, the widget's rounded bounds cut it.
  roundedRectangle(cairo.get(), laidOut.bounds, request.settings.device.cornerRadius);
  cairo_clip(cairo.get());
  const bool accented = request.settings.mode == RenderMode::accented;
  const Color backdrop =
      accented ? kAccentedBackdrop : systemBackground(request.settings.appearance);
  // Opaque and painted before the content: backdropOf skips pixels whose alpha is not 0xff, so
  // text over an unpainted part would not be measured.
  cairo_set_source_rgb(cairo.get(), backdrop.red, backdrop.green, backdrop.blue);
  cairo_paint(cairo.get());
  Painter painter(cairo.get(), *typography, images,
                  {accented, request.redacted, request.settings.tint,
                   primaryColor(request.settings.appearance), scale, request.backdrops});
  painter.paint(request.view, laidOut.root, rootEnvironment(request));

  // The URL comes from the view asked for, so it is still reported when the notice is drawn
  // instead.
  RenderResult result{.pixelWidth = width,
                      .pixelHeight = height,
                      .missingImages = images.missing(),
                      .refusedImages = images.refused(),
                      .missingFonts = painter.missingFonts(),
                      .url = tapURL(asked.view),
                      .fontSubstitutions = painter.fontSubstitutions(),
                      .missingGlyphs = painter.missingGlyphs(),
                      .texts = painter.texts(),
                      .images = painter.images(),
                      .containerBackgroundNotice = notice};
  return {std::move(result), std::move(surface)};
}

}  // namespace

Rendering render(const RenderRequest& request) {
  Drawn drawn = draw(request);
  return {std::move(drawn.result), pictureOf(drawn.surface.get())};
}

RenderResult renderPNG(const RenderRequest& request, const std::filesystem::path& file,
                       LinkPolicy links) {
  Drawn drawn = draw(request);
  // Rows are unpremultiplied one at a time during encoding, so no whole Picture is built. If
  // writing throws, the caller gets no result either.
  writePNG(drawn.surface.get(), file, links);
  // A member is not moved implicitly on return; without std::move its lists would be copied.
  return std::move(drawn.result);
}

std::optional<std::string> tapURL(const ui::Node& view) {
  if (view.kind == ui::NodeKind::widgetURL) {
    // A string counts even when empty; an argument of another type lets the search go on into the
    // children.
    if (const auto* url = view.argument("url").as<std::string>()) return *url;
  }
  // Each child's whole subtree is searched before the next child, so a deeply nested URL in the
  // first wins over a shallow one in the second.
  for (const ui::Node& child : view.children)
    if (auto url = tapURL(child)) return url;
  return std::nullopt;
}

}  // namespace host::render::engine

#include "assets/generator/CalmingToolArtwork.h"

#include <optional>

#include "assets/generator/Paint.h"

namespace tovel::assets {

namespace {

// The line along which the motif fades in, from nothing at the start to full at the end.
struct Fade {
  double x0, y0, x1, y1;
};

// Where the lettering goes and where the motif plays. The motif fades in from the lettering's
// side, so the words always sit on the quiet wash.
struct Composition {
  Box lettering;
  Box stage;
  Fade fade;
  bool centredVertically;
};

// Margins keep the lettering clear of the widget's rounded corners and of the few pixels an
// aspect fill trims on devices whose widget is a little wider or taller than the picture.
Composition squareComposition(const Box& all) {
  Composition square;
  square.lettering = {all.atX(0.1), all.atY(0.1), all.width * 0.8, all.height * 0.32};
  square.stage = {0, all.atY(0.4), all.width, all.height * 0.6};
  square.fade = {0, all.atY(0.38), 0, all.atY(0.62)};
  square.centredVertically = false;
  return square;
}

Composition wideComposition(const Box& all) {
  Composition wide;
  wide.lettering = {all.atX(0.07), all.atY(0.13), all.width * 0.5, all.height * 0.74};
  wide.stage = {all.atX(0.5), 0, all.width * 0.5, all.height};
  wide.fade = {all.atX(0.5), 0, all.atX(0.78), 0};
  wide.centredVertically = true;
  return wide;
}

Composition compositionFor(const Canvas& canvas) {
  return canvas.width() == canvas.height() ? squareComposition(canvas.bounds())
                                           : wideComposition(canvas.bounds());
}

// White lettering needs a ground at least 4.5 times darker than itself, whatever the palette's
// light tones and the glow do: a shade of the deep color lies under the words and fades out
// toward the motif.
constexpr double kScrimShade = 0.5;  // how far the deep color goes toward black
constexpr double kScrimOpacity = 0.72;

// A subtitle is 11 points or more where its picture is drawn smallest: 510 pixels on a 148-point
// small widget, 1092 on a 321-point medium one.
constexpr double kSubtitlePixels = 39;
constexpr double kOneLineShrink = 0.82;

void paintScrim(cairo_t* cr, const Composition& composition, const Palette& palette) {
  const Box& text = composition.lettering;
  const Fade& fade = composition.fade;
  const bool beside = composition.centredVertically;
  cairo_pattern_t* scrim = beside ? cairo_pattern_create_linear(0, 0, fade.x1, 0)
                                  : cairo_pattern_create_linear(0, 0, 0, fade.y1);
  const double full = beside ? text.right() / fade.x1 : text.bottom() / fade.y1;
  const Color shade = palette.deep.mixedWith(kBlack, kScrimShade);
  for (const double stop : {0.0, full})
    cairo_pattern_add_color_stop_rgba(scrim, stop, shade.red, shade.green, shade.blue,
                                      kScrimOpacity);
  cairo_pattern_add_color_stop_rgba(scrim, 1, shade.red, shade.green, shade.blue, 0);
  cairo_set_source(cr, scrim);
  cairo_paint(cr);
  cairo_pattern_destroy(scrim);
}

void paintBackdrop(cairo_t* cr, const Composition& composition, const Palette& palette) {
  const Box& text = composition.lettering;
  const Box& stage = composition.stage;
  paintWash(cr, palette.deep, text.x, text.y, palette.light, stage.atX(0.8), stage.atY(0.9));
  paintGlow(cr, stage.centreX(), stage.centreY(), stage.shorterSide() * 0.9, palette.light, 0.5);
}

CalmingToolLettering layLettering(cairo_t* cr, const Composition& composition,
                                  const CalmingToolArtwork& artwork,
                                  const std::string& fontFamily) {
  const Box& box = composition.lettering;
  const double preferred = composition.centredVertically ? 64 : 58;
  const TextStyle titleStyle{fontFamily, preferred, 30, PANGO_ALIGN_LEFT, kWhite, 1, true};
  const TextStyle subtitleStyle{
      fontFamily, kSubtitlePixels, kSubtitlePixels, PANGO_ALIGN_LEFT, kWhite, 1, true};
  const double gap = artwork.subtitle.empty() ? 0 : preferred * 0.22;
  std::optional<TextBlock> subtitle;
  if (!artwork.subtitle.empty())
    subtitle = TextBlock::fit(cr, artwork.subtitle, subtitleStyle, box.width, box.height * 0.3);
  const double subtitleHeight = subtitle ? subtitle->height() + gap : 0;
  const double titleHeight = box.height - subtitleHeight;
  // Beside the motif a title keeps to one line where a size not far below the preferred one
  // allows it, rather than wrapping with half its width free.
  TextStyle oneLine = titleStyle;
  oneLine.oneLine = true;
  oneLine.smallestPixels = preferred * kOneLineShrink;
  std::optional<TextBlock> fitted;
  if (composition.centredVertically)
    fitted = TextBlock::tryFit(cr, artwork.title, oneLine, box.width, titleHeight);
  TextBlock title = fitted ? std::move(*fitted)
                           : TextBlock::fit(cr, artwork.title, titleStyle, box.width, titleHeight);
  const double blockHeight = title.height() + subtitleHeight;
  const double top = composition.centredVertically ? box.centreY() - blockHeight / 2 : box.y;
  const double titleBottom = top + title.height();
  CalmingToolLettering lettering{{std::move(title), box.x, top}, std::nullopt};
  if (subtitle) lettering.subtitle = PlacedText{*subtitle, box.x, titleBottom + gap};
  return lettering;
}

}  // namespace

const std::vector<CalmingToolArtwork>& calmingToolArtworks() {
  static const std::vector<CalmingToolArtwork> artworks = {
      {"Take a breath",
       "Take a breath",
       "",
       {Color::hex(0x2C5A8A), Color::hex(0x7EC3D6), Color::hex(0xB9E3EE), Color::hex(0xFFF4D6)},
       Motif::waves},
      {"Sounds of nature",
       "Sounds of nature",
       "",
       {Color::hex(0x2B5A44), Color::hex(0x86BC7E), Color::hex(0x4F8F5C), Color::hex(0xE4F2C4)},
       Motif::leaves},
      {"Physiological sigh",
       "Physiological sigh",
       "",
       {Color::hex(0x574684), Color::hex(0xE5A5B8), Color::hex(0xF6D3DF), Color::hex(0xC3B0EC)},
       Motif::ribbons},
      {"Joy release",
       "Joy release",
       "through sound",
       {Color::hex(0xB9503C), Color::hex(0xF5C56E), Color::hex(0xFF9C7A), Color::hex(0xFFE6A3)},
       Motif::sunburst},
      {"Ground in the present",
       "Ground in the present",
       "",
       {Color::hex(0x654532), Color::hex(0xD6AF88), Color::hex(0x9C7457), Color::hex(0xF0DCC4)},
       Motif::cairn},
      {"Find peace in sound",
       "Find peace in sound",
       "",
       {Color::hex(0x2B3766), Color::hex(0x8A8FD6), Color::hex(0x6E74C4), Color::hex(0xD2D4F6)},
       Motif::ripples},
      {"Breath retention",
       "Breath retention",
       "",
       {Color::hex(0x1D6466), Color::hex(0x8AD6C1), Color::hex(0x55B3A0), Color::hex(0xD3F4EA)},
       Motif::heldBox},
      {"Hypnotherapy",
       "Hypnotherapy",
       "",
       {Color::hex(0x45224F), Color::hex(0xB067A4), Color::hex(0x8C4A8A), Color::hex(0xEBC3E3)},
       Motif::spiral},
      {"NSDR",
       "NSDR",
       "Non-sleep deep rest",
       {Color::hex(0x141B3B), Color::hex(0x3D5190), Color::hex(0x5A6DAA), Color::hex(0xF5E4B2)},
       Motif::moonAndStars},
  };
  return artworks;
}

void paintCalmingToolScenery(Canvas& canvas, const CalmingToolArtwork& artwork) {
  cairo_t* cr = canvas.context();
  const Composition composition = compositionFor(canvas);
  paintBackdrop(cr, composition, artwork.palette);
  const Fade& fade = composition.fade;
  paintFadingIn(cr, fade.x0, fade.y0, fade.x1, fade.y1,
                [&] { paintMotif(cr, artwork.motif, composition.stage, artwork.palette); });
  paintScrim(cr, composition, artwork.palette);
}

CalmingToolLettering calmingToolLettering(const Canvas& canvas, const CalmingToolArtwork& artwork,
                                          const std::string& fontFamily) {
  return layLettering(canvas.context(), compositionFor(canvas), artwork, fontFamily);
}

void paintCalmingTool(Canvas& canvas, const CalmingToolArtwork& artwork,
                      const std::string& fontFamily) {
  paintCalmingToolScenery(canvas, artwork);
  const CalmingToolLettering lettering = calmingToolLettering(canvas, artwork, fontFamily);
  cairo_t* cr = canvas.context();
  lettering.title.text.draw(cr, lettering.title.x, lettering.title.y);
  if (lettering.subtitle)
    lettering.subtitle->text.draw(cr, lettering.subtitle->x, lettering.subtitle->y);
}

}  // namespace tovel::assets

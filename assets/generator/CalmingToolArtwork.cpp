#include "assets/generator/CalmingToolArtwork.h"

#include <optional>

#include "assets/generator/Lettering.h"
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
  wide.lettering = {all.atX(0.07), all.atY(0.13), all.width * 0.4, all.height * 0.74};
  wide.stage = {all.atX(0.44), 0, all.width * 0.56, all.height};
  wide.fade = {all.atX(0.42), 0, all.atX(0.72), 0};
  wide.centredVertically = true;
  return wide;
}

Composition compositionFor(const Canvas& canvas) {
  return canvas.width() == canvas.height() ? squareComposition(canvas.bounds())
                                           : wideComposition(canvas.bounds());
}

void paintBackdrop(cairo_t* cr, const Composition& composition, const Palette& palette) {
  const Box& text = composition.lettering;
  const Box& stage = composition.stage;
  paintWash(cr, palette.deep, text.x, text.y, palette.light, stage.atX(0.8), stage.atY(0.9));
  paintGlow(cr, stage.centreX(), stage.centreY(), stage.shorterSide() * 0.9, palette.light, 0.5);
}

void paintLettering(cairo_t* cr, const Composition& composition, const CalmingToolArtwork& artwork,
                    const std::string& fontFamily) {
  const Box& box = composition.lettering;
  const double preferred = composition.centredVertically ? 64 : 58;
  const TextStyle titleStyle{fontFamily, preferred, 30, PANGO_ALIGN_LEFT, kWhite, 1, true};
  const TextStyle subtitleStyle{fontFamily, preferred * 0.5, 18, PANGO_ALIGN_LEFT, kWhite, 0.88,
                                true};
  const double gap = artwork.subtitle.empty() ? 0 : preferred * 0.22;
  std::optional<TextBlock> subtitle;
  if (!artwork.subtitle.empty())
    subtitle = TextBlock::fit(cr, artwork.subtitle, subtitleStyle, box.width, box.height * 0.3);
  const double subtitleHeight = subtitle ? subtitle->height() + gap : 0;
  const TextBlock title =
      TextBlock::fit(cr, artwork.title, titleStyle, box.width, box.height - subtitleHeight);
  const double blockHeight = title.height() + subtitleHeight;
  const double top = composition.centredVertically ? box.centreY() - blockHeight / 2 : box.y;
  title.draw(cr, box.x, top);
  if (subtitle) subtitle->draw(cr, box.x, top + title.height() + gap);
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

void paintCalmingTool(Canvas& canvas, const CalmingToolArtwork& artwork,
                      const std::string& fontFamily) {
  cairo_t* cr = canvas.context();
  const Composition composition = compositionFor(canvas);
  paintBackdrop(cr, composition, artwork.palette);
  const Fade& fade = composition.fade;
  paintFadingIn(cr, fade.x0, fade.y0, fade.x1, fade.y1,
                [&] { paintMotif(cr, artwork.motif, composition.stage, artwork.palette); });
  paintLettering(cr, composition, artwork, fontFamily);
}

}  // namespace tovel::assets

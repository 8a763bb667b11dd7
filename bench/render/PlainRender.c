// The floor of a one-shot `widgethost render` of the medium mantra widget, as one process: a
// plain C program that draws the same picture with Cairo and Pango and writes it as the host
// does (the Sub filter, libdeflate at level 1, libpng around it).
//
//   bench_plain_render BACKGROUND.png FONT-FILE TEXT OUT.png
//
// The fonts are set up as the host sets them up: the machine's font folders for the characters
// the bundle's font lacks, and the bundle's font file beside them.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "bench/render/PlainPng.h"

// The medium widget on a 393x852 device at @3x.
static const double kScale = 3, kWidth = 338, kHeight = 158, kCornerRadius = 22;
// In points, like the sizes above; showText multiplies by kScale itself.
static const double kTextWidth = 301.667, kFontSize = 18;

// Given to fontconfig from memory in place of the system's configuration file. The cache folders
// let it reuse earlier scans of the font folders.
static const char kMachineFonts[] =
    "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\"><fontconfig>"
    "<dir>/usr/share/fonts</dir><dir>/usr/local/share/fonts</dir><dir prefix=\"xdg\">fonts</dir>"
    "<cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir>"
    "</fontconfig>";

// Builds a Pango context that finds its fonts through a private fontconfig configuration. `family`
// receives an allocated string that the caller frees.
static PangoContext* fontContext(const char* fontFile, char** family) {
  FcConfig* config = FcConfigCreate();
  FcConfigParseAndLoadFromMemory(config, (const FcChar8*)kMachineFonts, FcTrue);
  FcConfigAppFontAddFile(config, (const FcChar8*)fontFile);
  FcConfigBuildFonts(config);
  FcConfigSetCurrent(config);
  int count = 0;
  // Asks the font file for its family name, so the layout can request it by that name. The name
  // belongs to the pattern, so it is copied before the pattern is destroyed; a file that cannot be
  // read falls back to sans-serif.
  FcPattern* pattern = FcFreeTypeQuery((const FcChar8*)fontFile, 0, NULL, &count);
  FcChar8* name = NULL;
  *family = strdup(pattern && FcPatternGetString(pattern, FC_FAMILY, 0, &name) == FcResultMatch
                       ? (const char*)name
                       : "sans-serif");
  if (pattern) FcPatternDestroy(pattern);
  // The FreeType kind is asked for by name because the cast on the next line needs a
  // fontconfig-based map.
  PangoFontMap* fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config);
  PangoContext* context = pango_font_map_create_context(fontMap);
  cairo_font_options_t* options = cairo_font_options_create();
  // With hinting off, glyph shapes and advances are not snapped to the pixel grid.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  return context;
}

// Four quarter arcs, clockwise from the top right corner; Cairo joins each to the next with a
// straight edge. The measures are in points, so the scale must be set first. The clip stays in
// force for everything drawn after it.
static void roundedClip(cairo_t* cairo) {
  const double r = kCornerRadius, quarter = G_PI / 2;
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, kWidth - r, r, r, -quarter, 0);
  cairo_arc(cairo, kWidth - r, kHeight - r, r, 0, quarter);
  cairo_arc(cairo, r, kHeight - r, r, quarter, 2 * quarter);
  cairo_arc(cairo, r, r, r, 2 * quarter, 3 * quarter);
  cairo_close_path(cairo);
  cairo_clip(cairo);
}

static void paintCovering(cairo_t* cairo, cairo_surface_t* picture) {
  const double width = cairo_image_surface_get_width(picture);
  const double height = cairo_image_surface_get_height(picture);
  const double cover = kWidth / width > kHeight / height ? kWidth / width : kHeight / height;
  cairo_save(cairo);
  // Moved before scaling, so the offset counts in points and not in picture pixels.
  cairo_translate(cairo, (kWidth - width * cover) / 2, (kHeight - height * cover) / 2);
  cairo_scale(cairo, cover, cover);
  cairo_set_source_surface(cairo, picture, 0, 0);
  cairo_paint(cairo);
  cairo_restore(cairo);
}

// Lays the text out in device pixels: the matrix is reset to identity and each measure is
// multiplied by kScale, so 18 points become 54 pixels. The clip is unaffected by the reset.
static void showText(cairo_t* cairo, PangoContext* context, const char* family, const char* text) {
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, family);
  pango_font_description_set_absolute_size(font, kFontSize * kScale * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text, -1);
  pango_layout_set_width(layout, (int)(kTextWidth * kScale * PANGO_SCALE));
  // Breaks between words, and inside a word only when it is too long for a line.
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  cairo_save(cairo);
  cairo_identity_matrix(cairo);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  // The layout is already as wide as the text area and centres its lines itself, so x is just the
  // left margin, about 54.5 pixels. Only y depends on the measured height: 120 pixels of text in
  // 474 start at 177.
  cairo_move_to(cairo, (kWidth - kTextWidth) / 2 * kScale, (kHeight * kScale - height) / 2);
  pango_cairo_show_layout(cairo, layout);
  cairo_restore(cairo);
  g_object_unref(layout);
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s BACKGROUND.png FONT-FILE TEXT OUT.png\n", argv[0]);
    return 2;
  }
  char* family = NULL;
  PangoContext* context = fontContext(argv[2], &family);
  cairo_surface_t* picture = cairo_image_surface_create_from_png(argv[1]);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, (int)(kWidth * kScale),
                                                        (int)(kHeight * kScale));
  cairo_t* cairo = cairo_create(surface);
  cairo_scale(cairo, kScale, kScale);
  roundedClip(cairo);
  // White lies under the picture and shows through wherever that is transparent.
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  paintCovering(cairo, picture);
  showText(cairo, context, family, argv[3]);
  cairo_destroy(cairo);
  struct libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
  // Cairo reports an unreadable background through the surface's status and not with a null
  // pointer, so it is checked here, before any file is written.
  const int status = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS && compressor
                         ? plainWritePNG(surface, argv[4], compressor)
                         : 1;
  libdeflate_free_compressor(compressor);
  cairo_surface_destroy(surface);
  cairo_surface_destroy(picture);
  g_object_unref(context);
  free(family);
  return status;
}

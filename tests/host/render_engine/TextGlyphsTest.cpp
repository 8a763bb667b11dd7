#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangofc-font.h>

#include <string>
#include <vector>

#include "host/render_engine/BundleFont.h"
#include "host/render_engine/Renderer.h"
#include "samples/WidgetViews.h"
#include "tests/host/render_engine/RenderFixtures.h"

// Which glyphs a text is drawn with: color emoji where Unicode presents a sequence as emoji,
// a font for every script a user may type, and the characters no font has, by code point.
namespace host::render::engine {
namespace {

using samples::request;
using samples::techniqueView;
using widgetkit::WidgetFamily;

using TextGlyphsTest = tests::WidgetPicturesTest;

struct Glyph {
  PangoGlyph glyph;
  bool color;  // from a color font
};

// The glyphs the text is shaped into in the bundle's font, as drawn, leaving out the empty
// ones Pango puts where a character draws nothing.
std::vector<Glyph> glyphsOf(const std::string& text, const std::filesystem::path& assets) {
  ViewEnvironment environment;
  environment.fontName = kBundleFontName;
  const PangoLayoutPtr layout = bundleTypography(assets)->emptyLayout(environment, 3);
  pango_layout_set_text(layout.get(), text.c_str(), -1);
  std::vector<Glyph> glyphs;
  for (GSList* runs = pango_layout_get_line_readonly(layout.get(), 0)->runs; runs != nullptr;
       runs = runs->next) {
    const auto* run = static_cast<const PangoGlyphItem*>(runs->data);
    FcBool color = FcFalse;
    FcPatternGetBool(pango_fc_font_get_pattern(PANGO_FC_FONT(run->item->analysis.font)), FC_COLOR,
                     0, &color);
    for (int index = 0; index < run->glyphs->num_glyphs; ++index)
      if (run->glyphs->glyphs[index].glyph != PANGO_GLYPH_EMPTY)
        glyphs.push_back({run->glyphs->glyphs[index].glyph, color == FcTrue});
  }
  return glyphs;
}

TEST_F(TextGlyphsTest, EachEmojiSequenceIsOneGlyphInThePresentationItAsksFor) {
  struct Case {
    const char* name;
    const char* text;
    bool color;
  };
  const Case cases[] = {
      {"heart with VS16", "❤️", true},
      {"smiling face with VS16", "☺️", true},
      {"sun with VS16", "☀️", true},
      {"check mark with VS16", "✔️", true},
      {"keycap", "1️⃣", true},
      {"skin tone", "👍🏽", true},
      {"family", "👩‍👩‍👧", true},
      {"rainbow flag", "🏳️‍🌈", true},
      {"regional flag", "🇯🇵", true},
      {"heart with VS15", "❤︎", false},
      {"smiling face with VS15", "☺︎", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Glyph> glyphs = glyphsOf(c.text, assets->directory());
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].color, c.color);
    EXPECT_EQ(glyphs[0].glyph & PANGO_GLYPH_UNKNOWN_FLAG, 0u);
  }
}

// Every script has a font; a character none has is reported by its code point, each once, in
// the order the text holds them. Private-use characters count as none: whatever glyph a font
// keeps there is its own, and the phone's fonts keep none.
TEST_F(TextGlyphsTest, CharactersNoFontHasAreReportedByCodePoint) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<char32_t> missing;
  };
  const Case cases[] = {
      {"thai", "ขอให้ใจสงบ", {}},
      {"devanagari", "मन शांत है", {}},
      {"hebrew", "אני נושם לאט", {}},
      {"arabic", "أتنفس ببطء", {}},
      {"ethiopic", "ሰላም ነው", {}},
      {"chinese", "平静的心", {}},
      {"japanese", "静かな心で", {}},
      {"korean", "마음이 편안해요", {}},
      {"private use, once however often", "Calm \uE000 and \uE000 again", {0xE000}},
      {"unassigned, then private use", "Calm \u0378 \U000F0001", {0x0378, 0xF0001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RenderResult result =
        render(request(techniqueView(c.text, 8, WidgetFamily::systemMedium, "18.0"),
                       WidgetFamily::systemMedium, assets->directory()))
            .result;
    EXPECT_EQ(result.missingGlyphs, c.missing);
  }
}

}  // namespace
}  // namespace host::render::engine

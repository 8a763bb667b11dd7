#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangofc-font.h>

#include <string>
#include <vector>

#include "host/render_engine/BundleFont.h"
#include "samples/WidgetViews.h"
#include "tests/host/render_engine/RenderFixtures.h"

// Which glyphs a text is drawn with: color emoji where Unicode presents a sequence as emoji,
// a font for every script a user may type, and the characters no font has, by code point.
namespace host::render::engine {
namespace {

using samples::SampleAssets;

class TextGlyphsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { assets = new SampleAssets(tests::widgetPictures()); }
  static void TearDownTestSuite() { delete assets; }
  static const SampleAssets* assets;
};
const SampleAssets* TextGlyphsTest::assets = nullptr;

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

}  // namespace
}  // namespace host::render::engine

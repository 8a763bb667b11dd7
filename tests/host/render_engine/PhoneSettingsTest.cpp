/*
 * Lays out or renders small widgets under changed phone settings and checks the effect on frames,
 * line boxes and single pixels. A test changes a request's locale, appearance or redaction, then
 * passes it to layout for geometry or to render for the picture and its list of drawn texts. Text
 * frames are in points, so they are multiplied by the device's scale before pixels are read. Pixel
 * values are RGBA with alpha in the lowest byte.
 */
#include <gtest/gtest.h>

#include "host/render_engine/Layout.h"
#include "host/render_engine/Renderer.h"
#include "platform/ui/Toolkit.h"
#include "samples/WidgetViews.h"
#include "tests/host/render_engine/RenderFixtures.h"

// The phone's settings as the picture shows them: the locale's direction, the system's
// appearance and the redacted placeholder.
namespace host::render::engine {
namespace {

using samples::request;
using tests::filledImage;
using widgetkit::WidgetFamily;

using PhoneSettingsTest = tests::WidgetPicturesTest;

// Works on its own copy of the request, so a test can derive several locales from one. The tag has
// to parse, since the result is dereferenced right away.
RenderRequest inLocale(RenderRequest r, const char* tag) {
  r.settings.locale = *foundation::Locale::parse(tag);
  return r;
}

TEST_F(PhoneSettingsTest, RightToLeftLocalesFlipLeadingAndTrailing) {
  // A stack aligned to its top leading corner, a text padded on its leading edge only, and
  // the text's lines aligned to their leading edge.
  const ui::Node tree =
      ui::resolve(ui::ZStack(ui::Alignment::topLeading, ui::Color::white,
                             ui::Text("Breathe in, breathe out, and once more")
                                 .multilineTextAlignment(ui::TextAlignment::leading)
                                 .padding(ui::EdgeSet{ui::Edge::leading}, 10)),
                  {});
  struct Case {
    const char* locale;
    bool fromTheRight;
  };
  for (const Case& c : {Case{"en", false}, Case{"de", false}, Case{"ar", true}, Case{"he", true}}) {
    SCOPED_TRACE(c.locale);
    const RenderRequest r =
        inLocale(request(tree, WidgetFamily::systemSmall, assets->directory()), c.locale);
    const WidgetLayout laidOut = layout(r);
    const Frame& padding = laidOut.root.children.at(1);
    const Frame& text = padding.children.at(0).children.at(0);
    // Both directions are measured from the side where reading starts: the padding touches that
    // side of the 158-point widget, at x = 0 or maxX = 158, and the text sits 10 points further
    // in.
    EXPECT_NEAR(c.fromTheRight ? 158 - padding.rect.maxX() : padding.rect.x, 0, 0.01);
    EXPECT_NEAR(
        c.fromTheRight ? padding.rect.maxX() - text.rect.maxX() : text.rect.x - padding.rect.x, 10,
        0.01);
    ASSERT_TRUE(text.text);
    const std::vector<Rect> lines = text.text->lineRects(text.rect);
    // A lone line could touch both sides of its frame and so fit either direction; several lines
    // of different lengths tell them apart.
    ASSERT_GE(lines.size(), 2u);
    for (const Rect& line : lines)
      EXPECT_NEAR(c.fromTheRight ? line.maxX() : line.x,
                  c.fromTheRight ? text.rect.maxX() : text.rect.x, 0.01);
  }
}

// A text's direction comes from the text, so a centred Latin one (the technique widget's) is
// the same picture in a right-to-left locale as in English: its full stop and its ellipsis
// on the right.
TEST_F(PhoneSettingsTest, ACentredLatinTextIsDrawnAlikeInEitherDirection) {
  // Eleven copies of the 56-character sentence give 616 characters, too many for the medium
  // widget, so this text is cut off and the short one isn't.
  std::string cut;
  while (cut.size() < 600) cut += "When I feel tense, I drop my shoulders and breathe out. ";
  for (const std::string& text : {std::string("I am enough."), cut}) {
    SCOPED_TRACE(text.size());
    const RenderRequest r =
        request(samples::techniqueView(text, 8, WidgetFamily::systemMedium, "18.0"),
                WidgetFamily::systemMedium, assets->directory());
    const Rendering english = render(inLocale(r, "en"));
    const Rendering arabic = render(inLocale(r, "ar"));
    EXPECT_EQ(arabic.result.texts, english.result.texts);
    EXPECT_EQ(arabic.result.texts.at(0).truncated, text == cut);
    // Frames and lines could agree while glyphs moved, so the pixels are compared too.
    EXPECT_TRUE(arabic.picture == english.picture);
  }
}

TEST_F(PhoneSettingsTest, TheSystemBackgroundShowsBehindAMissingPictureInEitherAppearance) {
  struct Case {
    ui::ColorScheme appearance;
    std::uint32_t pixel;
  };
  for (const Case& c :
       {Case{ui::ColorScheme::light, 0xffffffffu}, Case{ui::ColorScheme::dark, 0x1c1c1effu}}) {
    SCOPED_TRACE(names::name(c.appearance));
    RenderRequest r = request(filledImage("not-in-the-bundle"), WidgetFamily::systemMedium,
                              assets->directory(), "16.4");
    r.settings.appearance = c.appearance;
    const Picture picture = render(r).picture;
    // The missing picture must leave no mark: the centre and a point near the top edge both show
    // the plain background color.
    EXPECT_EQ(picture.pixel(picture.width / 2, picture.height / 2), c.pixel);
    EXPECT_EQ(picture.pixel(picture.width / 2, 2), c.pixel);
    EXPECT_EQ(picture.pixel(0, 0) & 0xff, 0u) << "the corners stay transparent";
  }
}

TEST_F(PhoneSettingsTest, TheDefaultTextColorFollowsTheAppearance) {
  const ui::Node tree = ui::resolve(ui::Text("IIIIIIII"), {});
  for (auto appearance : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
    RenderRequest r = request(tree, WidgetFamily::systemSmall, assets->directory());
    r.settings.appearance = appearance;
    const Rendering rendering = render(r);
    const Rect frame = rendering.result.texts.at(0).frame;
    const Picture& picture = rendering.picture;
    const double scale = r.settings.device.scale;
    bool sawText = false;
    // One row at half the text's height crosses the upright strokes of the letters. Stroke edges
    // blend with the background, so a single pixel of the exact color is enough; the background is
    // neither black in light nor white in dark.
    const int y = int((frame.y + frame.height / 2) * scale);
    for (int x = int(frame.x * scale); x < int(frame.maxX() * scale); ++x)
      if (picture.pixel(x, y) == (appearance == ui::ColorScheme::dark ? 0xffffffffu : 0x000000ffu))
        sawText = true;
    EXPECT_TRUE(sawText) << names::name(appearance);
  }
}

// Redacted, each line is one rounded bar in the text's color at reduced opacity: across a bar
// every pixel is the same, and above and below it the background shows, so no glyph is left.
TEST_F(PhoneSettingsTest, ARedactedTextIsBarsWithoutGlyphs) {
  const ui::Node tree =
      ui::resolve(ui::ZStack(ui::Alignment::center, ui::Color::black,
                             ui::Text("Hamburgefonstiv quickly jumps over the lazy dog")
                                 .foregroundColor(ui::Color::white)
                                 .padding()),
                  {});
  RenderRequest r = request(tree, WidgetFamily::systemSmall, assets->directory(), "16.4");
  r.redacted = true;
  const Rendering rendering = render(r);
  const Picture& picture = rendering.picture;
  const double scale = r.settings.device.scale;
  const DrawnText& text = rendering.result.texts.at(0);
  ASSERT_GE(text.lines.size(), 2u);
  // Treats the lines as equally high and stacked without gaps.
  const double lineHeight = text.frame.height / double(text.lines.size());
  for (std::size_t index = 0; index < text.lines.size(); ++index) {
    SCOPED_TRACE(index);
    const double top = text.frame.y + lineHeight * double(index);
    // For a line at y = 0 that is 20 points high, at a scale of 3, the middle is row 30 and the
    // edge row 6, above the bar. Starting one line height in skips the rounded end; stopping at
    // half the width leaves room for shorter lines.
    const int middle = int((top + lineHeight / 2) * scale);
    const int edge = int((top + lineHeight * 0.1) * scale);
    const int from = int((text.frame.x + lineHeight) * scale);
    const int to = int((text.frame.x + text.frame.width / 2) * scale);
    const std::uint32_t bar = picture.pixel(from, middle);
    // Black here would mean that no bar was drawn, and pure white that it was drawn at full
    // opacity.
    EXPECT_NE(bar, 0x000000ffu);
    EXPECT_NE(bar, 0xffffffffu) << "at reduced opacity";
    for (int x = from; x < to; ++x) {
      ASSERT_EQ(picture.pixel(x, middle), bar) << x;
      ASSERT_EQ(picture.pixel(x, edge), 0x000000ffu) << x;
    }
  }
}

}  // namespace
}  // namespace host::render::engine

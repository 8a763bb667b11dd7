#include "host/render_engine/TextBackdrop.h"

#include <gtest/gtest.h>

#include "host/render/Luminance.h"
#include "host/render_engine/Accent.h"
#include "host/render_engine/Renderer.h"
#include "platform/ui/Toolkit.h"
#include "samples/WidgetViews.h"
#include "tests/host/render_engine/RenderFixtures.h"

namespace host::render::engine {
namespace {

using samples::request;
using samples::SampleAssets;
using widgetkit::WidgetFamily;

// A text in `text` over `ground`, the widget's container background.
ui::Node textOver(ui::Color ground, ui::Color text) {
  return ui::resolve(ui::Text("Breathe out slowly")
                         .foregroundColor(text)
                         .containerBackground(ui::ContainerBackgroundPlacement::widget,
                                              ui::Alignment::center, [ground] { return ground; }),
                     {});
}

// Each text reports the color its glyphs were drawn in, as the home screen's mode treats it,
// its lines' frames, and, when asked, the luminance of what lay behind its glyphs: the ground,
// or accented the host's backdrop in place of the widget's own background and the text white.
TEST(TextBackdrop, EachTextReportsItsColorAndTheLuminanceBehindItsGlyphs) {
  const SampleAssets assets(tests::widgetPictures());
  struct Case {
    const char* name;
    ui::Color ground;
    ui::Color text;
    RenderMode mode;
    Color drawn;
    double behind;
  };
  const double backdrop = relativeLuminance(kAccentedBackdrop);
  const Case cases[] = {
      {"black on white", ui::Color::white, ui::Color::black, RenderMode::fullColor, kBlack, 1},
      {"white on black", ui::Color::black, ui::Color::white, RenderMode::fullColor, kWhite, 0},
      {"white on white", ui::Color::white, ui::Color::white, RenderMode::fullColor, kWhite, 1},
      {"accented", ui::Color::white, ui::Color::black, RenderMode::accented, kWhite, backdrop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderRequest asked =
        request(textOver(c.ground, c.text), WidgetFamily::systemMedium, assets.directory());
    asked.settings.mode = c.mode;
    asked.backdrops = true;
    const RenderResult result = render(asked).result;
    ASSERT_EQ(result.texts.size(), 1u);
    const DrawnText& text = result.texts.front();
    EXPECT_EQ(text.color, c.drawn);
    ASSERT_EQ(text.lineFrames.size(), text.lines.size());
    EXPECT_GT(text.lineFrames.front().width, 0);
    ASSERT_TRUE(text.backdrop);
    // The accented backdrop is a colour of its own; the rest lie a bin's width from 0 or 1.
    EXPECT_NEAR(text.backdrop->low, c.behind, 0.002);
    EXPECT_NEAR(text.backdrop->high, c.behind, 0.002);
  }
}

// The measure costs a drawing of its own, so only a request that asks for it gets it; a
// placeholder's bars have no glyphs to read behind.
TEST(TextBackdrop, OnlyARequestThatAsksGetsItAndAPlaceholderHasNone) {
  const SampleAssets assets(tests::widgetPictures());
  RenderRequest asked = request(textOver(ui::Color::white, ui::Color::black),
                                WidgetFamily::systemSmall, assets.directory());
  EXPECT_FALSE(render(asked).result.texts.front().backdrop);
  asked.backdrops = true;
  asked.redacted = true;
  const DrawnText redacted = render(asked).result.texts.front();
  EXPECT_FALSE(redacted.backdrop);
  EXPECT_FALSE(redacted.color);
}

}  // namespace
}  // namespace host::render::engine

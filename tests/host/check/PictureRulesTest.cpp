#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/check/ClippedText.h"
#include "host/check/LargeImage.h"
#include "host/check/MalformedTapURL.h"
#include "host/check/MissingGlyph.h"
#include "host/check/MissingTapURL.h"
#include "host/check/NoContainerBackground.h"
#include "host/check/TextContrast.h"
#include "host/check/TruncatedText.h"
#include "host/render_engine/Renderer.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Toolkit.h"
#include "samples/SampleAssets.h"

// Each rule that looks at pictures, on small widgets drawn by the real drawing: one that breaks
// the rule and one like it that does not.
namespace host::check {
namespace {

using widgetkit::WidgetFamily;

constexpr const char* kShort = "Breathe.";
constexpr const char* kLong =
    "When the day feels heavy and every small task piles on the last one, I stop, put both feet "
    "on the floor, breathe in for four counts and out for six, and remind myself that I only "
    "need to take the next small step, and then the one after it, and that is enough for now.";

// A widget as the toolkit builds one: a text over a container background, with a tap URL.
struct Fixture {
  std::string text = kShort;
  ui::Color ground = ui::Color::white;
  ui::Color ink = ui::Color::black;
  std::optional<std::string> url = "tovel-technique-widget://1";
  bool background = true;
  std::optional<std::string> image;  // filling the widget behind the text
  ui::Alignment alignment = ui::Alignment::center;

  ui::Node view() const {
    ui::SomeView content = ui::Text(this->text).foregroundColor(ink);
    if (image)
      content = ui::ZStack(alignment,
                           ui::Image(*image)
                               .resizable(ui::EdgeInsets{}, ui::Image::ResizingMode::stretch)
                               .aspectRatio(std::nullopt, ui::ContentMode::fill),
                           content);
    auto linked = content.widgetURL(url ? foundation::URL::fromString(*url) : std::nullopt);
    if (!background) return ui::resolve(linked, {});
    return ui::resolve(
        linked.containerBackground(ui::ContainerBackgroundPlacement::widget, ui::Alignment::center,
                                   [ground = ground] { return ground; }),
        {});
  }
};

class PictureRules : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets = new samples::SampleAssets(
        {{"square", 600, 600}, {"wide", 1200, 400}, {"huge", 1200, 1200}});
  }
  static void TearDownTestSuite() { delete assets; }

  // Whether `rule` finds anything in the fixture drawn in the small family on OS 18.
  static std::optional<Observation> seen(const PictureRule& rule, const Fixture& fixture,
                                         const char* os = "18.0") {
    render::RenderRequest request =
        samples::request(fixture.view(), WidgetFamily::systemSmall, assets->directory(), os);
    request.contentMarginsDisabled = false;
    request.backdrops = true;
    const render::RenderResult result = render::engine::render(request).result;
    return rule.observe({request.settings, result});
  }

  static const samples::SampleAssets* assets;
};
const samples::SampleAssets* PictureRules::assets = nullptr;

Fixture with(void (*change)(Fixture&)) {
  Fixture fixture;
  change(fixture);
  return fixture;
}

TEST_F(PictureRules, EachRuleFindsTheFixtureThatBreaksItAndNotTheOneThatKeepsIt) {
  struct Case {
    const PictureRule* rule;
    Fixture breaks;
    Fixture keeps;
    const char* detail;  // the start of what it says of the one that breaks it
  };
  const Case cases[] = {
      {&kTruncatedText, with([](Fixture& f) { f.text = kLong; }), {}, "shows "},
      // A wide picture filling a square widget overshoots it; a text at its corner lies outside.
      {&kClippedText, with([](Fixture& f) {
         f.image = "wide";
         f.alignment = ui::Alignment::topLeading;
       }),
       with([](Fixture& f) { f.image = "wide"; }), "a line reaches "},
      {&kTextContrast, with([](Fixture& f) { f.ink = ui::Color::white; }), {}, "contrast 1.00:1"},
      {&kMissingGlyph,
       with([](Fixture& f) { f.text = "Breathe \xEE\x80\x80"; }),
       {},
       "no glyph for U+E000"},
      {&kLargeImage, with([](Fixture& f) { f.image = "huge"; }),
       with([](Fixture& f) { f.image = "square"; }), "image \"huge\" is 1200x1200 pixels"},
      {&kNoContainerBackground,
       with([](Fixture& f) { f.background = false; }),
       {},
       "the view declares no container background"},
      {&kMissingTapURL, with([](Fixture& f) { f.url.reset(); }), {}, "the view attaches no"},
      {&kMalformedTapURL,
       with([](Fixture& f) { f.url = "breathe now"; }),
       {},
       "the tap URL (13 characters) has no scheme"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rule->rule.id));
    const auto broken = seen(*c.rule, c.breaks);
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->detail.starts_with(c.detail)) << broken->detail;
    EXPECT_GT(broken->badness, 0);
    EXPECT_FALSE(seen(*c.rule, c.keeps));
  }
}

// The phone shows a view without a container background from OS 17 on only.
TEST_F(PictureRules, AViewWithoutContainerBackgroundIsShownAsItIsBefore17) {
  EXPECT_FALSE(
      seen(kNoContainerBackground, with([](Fixture& f) { f.background = false; }), "16.0"));
}

// Accented, the phone draws the technique widget's white text over its picture turned into a
// flat silhouette of the tint: on a white tint the text is lost, on a dark one it reads.
TEST_F(PictureRules, TheTintedHomeScreenLosesWhiteTextOnALightTintAlone) {
  Fixture tinted;
  tinted.ink = ui::Color::white;
  tinted.image = "square";
  const auto seenIn = [&](const Color& tint) {
    render::RenderRequest request =
        samples::request(tinted.view(), WidgetFamily::systemSmall, assets->directory());
    request.settings.mode = RenderMode::accented;
    request.settings.tint = tint;
    request.backdrops = true;
    const render::RenderResult result = render::engine::render(request).result;
    return kTextContrast.observe({request.settings, result});
  };
  EXPECT_TRUE(seenIn(kWhite));
  EXPECT_FALSE(seenIn({0x1F / 255.0, 0x3A / 255.0, 0x6B / 255.0}));
}

}  // namespace
}  // namespace host::check

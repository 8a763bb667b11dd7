#include "host/render_engine/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "host/render_engine/BundleFont.h"
#include "host/render_engine/Renderer.h"
#include "samples/WidgetViews.h"
#include "tests/host/render_engine/RenderFixtures.h"

namespace host::render::engine {
namespace {

using samples::request;
using samples::techniqueView;
using widgetkit::WidgetFamily;

class TextLayoutTest : public tests::WidgetPicturesTest {
 protected:
  // The technique widget's one text, as drawn.
  static DrawnText drawnText(const RenderRequest& r) {
    const RenderResult result = render(r).result;
    EXPECT_EQ(result.texts.size(), 1u);
    return result.texts.empty() ? DrawnText{} : result.texts.front();
  }
};

std::string withoutSpaces(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (c != ' ' && c != '\n') kept += c;
  return kept;
}

std::string repeated(std::string_view piece, std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += piece;
  return text;
}

constexpr const char* kEllipsis = "…";

// Every text on every device in both families: the lines hold the text in order and nothing
// else (no hyphen added); a text is cut, at its tail with an ellipsis, only when its lines
// would not fit the widget, and then it fills its height.
TEST_F(TextLayoutTest, TextsWrapWithoutHyphensAndTruncateOnlyWhenTheirLinesDoNotFit) {
  struct Case {
    const char* name;
    std::string text;
    bool fitsSmall;  // on every device
    bool fitsMedium;
  };
  const Case cases[] = {
      {"emoji", "I am enough 🌿💙🙂", true, true},
      {"arabic", "عندما أشعر بالتوتر، سأتنفس ببطء وأذكّر نفسي بأنني بخير", true, true},
      {"hebrew", "כשאני מרגיש לחץ, אני עוצר ונושם לאט", true, true},
      {"chinese", "平静地呼吸，一步一步来。今天我已经做得很好了。", true, true},
      {"german compound", "Selbstfürsorgeverpflichtungserklärungsformular", true, true},
      {"2,000 characters", repeated("Breathe in slowly and let it go. ", 2000), false, false},
  };
  for (const DeviceProfile& device : deviceProfiles()) {
    for (WidgetFamily family : {WidgetFamily::systemSmall, WidgetFamily::systemMedium}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(device.name + " " + std::string(widgetkit::name(family)) + " " + c.name);
        const RenderRequest r = request(techniqueView(c.text, 7, family, "18.0"), family,
                                        assets->directory(), "18.0", device.name.c_str());
        const DrawnText text = drawnText(r);
        const bool fits = family == WidgetFamily::systemSmall ? c.fitsSmall : c.fitsMedium;
        EXPECT_EQ(text.truncated, !fits);
        std::string joined;
        for (const std::string& line : text.lines) {
          EXPECT_FALSE(line.empty());
          joined += line;
        }
        if (fits) {
          EXPECT_EQ(withoutSpaces(joined), withoutSpaces(c.text));
        } else {
          ASSERT_TRUE(joined.ends_with(kEllipsis));
          const std::string shown = joined.substr(0, joined.size() - std::strlen(kEllipsis));
          EXPECT_TRUE(withoutSpaces(c.text).starts_with(withoutSpaces(shown)));
          // Cut short only because one more line would not fit.
          const Size space = *device.widgetSize(family);
          const double lineHeight = text.frame.height / double(text.lines.size());
          EXPECT_GT(text.frame.height + lineHeight, space.height - 32);
        }
        const Size widget = *device.widgetSize(family);
        EXPECT_GE(text.frame.x, 16 - 0.01);
        EXPECT_LE(text.frame.maxX(), widget.width - 16 + 0.01);
        EXPECT_LE(text.frame.maxY(), widget.height - 16 + 0.01);
      }
    }
  }
}

// A text far longer than can show is laid out only as far as it shows: it is drawn wrapped
// inside its width like a short one, never as one line running off the widget.
TEST_F(TextLayoutTest, AHundredThousandCharactersWrapAndEndInAnEllipsis) {
  const auto typography = bundleTypography(assets->directory());
  ViewEnvironment environment;
  environment.fontName = kBundleFontName;
  environment.fontSize = 18;
  environment.multilineTextAlignment = ui::TextAlignment::center;
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"words", repeated("Calm breath, steady heart. ", 100'000)},
      {"one word", std::string(100'000, 'm')},
      {"paragraphs", repeated("Calm.\n", 100'000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto block = TextBlock::set(*typography, c.text, environment, 3, {332, 138});
    EXPECT_TRUE(block->truncated());
    EXPECT_GE(block->lines().size(), 2u);
    EXPECT_LE(block->size().width, 332);
    EXPECT_LE(block->size().height, 138 + 0.01);
    EXPECT_TRUE(block->lines().back().ends_with(kEllipsis));
    EXPECT_TRUE(c.text.starts_with(block->lines().front()));
  }
}

TEST_F(TextLayoutTest, AtLeastOneLineShowsHoweverLowItsSpace) {
  const auto typography = bundleTypography(assets->directory());
  ViewEnvironment environment;
  environment.fontSize = 18;
  const auto block =
      TextBlock::set(*typography, "Calm breath, steady heart", environment, 2, {60, 4});
  ASSERT_EQ(block->lines().size(), 1u);
  EXPECT_TRUE(block->truncated());
  EXPECT_TRUE(block->lines()[0].ends_with(kEllipsis));
}

// A paragraph runs in the direction of its first strong character, whatever the locale, and
// left to right without one; a cut paragraph's last line keeps that direction, so its ellipsis
// ends the paragraph where it runs to, even where that line starts in another script.
TEST_F(TextLayoutTest, EachParagraphRunsInTheDirectionOfItsFirstStrongCharacter) {
  const auto typography = bundleTypography(assets->directory());
  constexpr auto kLeft = ui::LayoutDirection::leftToRight;
  constexpr auto kRight = ui::LayoutDirection::rightToLeft;
  const std::string latin = repeated("I breathe in and I let it go. ", 400);
  struct Case {
    const char* name;
    std::string text;
    ui::LayoutDirection locale;
    ui::LayoutDirection paragraphs;
    bool truncated;
  };
  const Case cases[] = {
      {"latin in a right-to-left locale", "I am enough.", kRight, kLeft, false},
      {"hebrew in a left-to-right locale", "אני מספיק.", kLeft, kRight, false},
      {"digits before hebrew", "3 נשימות עמוקות", kLeft, kRight, false},
      {"no strong character", "(1, 2, 3)", kRight, kLeft, false},
      {"arabic, then latin", "عندما أشعر بالتوتر I breathe", kLeft, kRight, false},
      {"latin cut short in a right-to-left locale", latin, kRight, kLeft, true},
      {"arabic, then latin, cut short", "هدوء " + latin, kLeft, kRight, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewEnvironment environment;
    environment.fontName = kBundleFontName;
    environment.layoutDirection = c.locale;
    const auto block = TextBlock::set(*typography, c.text, environment, 3, {300, 100});
    EXPECT_EQ(block->truncated(), c.truncated);
    EXPECT_EQ(block->directions(),
              std::vector<ui::LayoutDirection>(block->lines().size(), c.paragraphs));
  }
  ViewEnvironment environment;
  const auto paragraphs = TextBlock::set(*typography, "Calm.\nשקט.", environment, 3, {300, 100});
  EXPECT_EQ(paragraphs->directions(), (std::vector{kLeft, kRight}));
}

// Wrapped inside a word too long for its line, or cut before the ellipsis, a line holds whole
// grapheme clusters: an emoji sequence, a letter and its marks.
TEST_F(TextLayoutTest, GraphemeClustersAreNeverCut) {
  const auto typography = bundleTypography(assets->directory());
  ViewEnvironment environment;
  environment.fontName = kBundleFontName;
  for (const std::string cluster : {"👩‍👩‍👧", "🏳️‍🌈", "1️⃣", "👍🏽",
                                    "🇯🇵", "กี้", "e\u0301\u0323"}) {
    SCOPED_TRACE(cluster);
    const auto block = TextBlock::set(*typography, repeated(cluster, 80 * cluster.size()),
                                      environment, 3, {100, 60});
    ASSERT_TRUE(block->truncated());
    ASSERT_GE(block->lines().size(), 2u);
    for (std::string line : block->lines()) {
      if (line.ends_with(kEllipsis)) line.resize(line.size() - std::strlen(kEllipsis));
      EXPECT_FALSE(line.empty());
      EXPECT_EQ(line, repeated(cluster, line.size())) << line;
    }
  }
}

TEST_F(TextLayoutTest, CustomFontsScaleWithTheTextSize) {
  struct Case {
    ui::ContentSizeCategory category;
    double small;
  };
  const Case cases[] = {
      {ui::ContentSizeCategory::xSmall, 13.0 * 14 / 17},
      {ui::ContentSizeCategory::large, 13},
      {ui::ContentSizeCategory::xxxLarge, 13.0 * 23 / 17},
      {ui::ContentSizeCategory::accessibility5, 13.0 * 53 / 17},
  };
  double lastHeight = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(names::name(c.category));
    RenderRequest r =
        request(techniqueView("Calm breath, steady heart", 8, WidgetFamily::systemSmall, "18.0"),
                WidgetFamily::systemSmall, assets->directory());
    r.settings.textSize = c.category;
    const DrawnText text = drawnText(r);
    EXPECT_NEAR(text.fontSize, c.small, 1e-9);
    EXPECT_GT(text.frame.height, lastHeight);
    lastHeight = text.frame.height;
  }
  // At the largest size the text no longer fits the small widget.
  RenderRequest r = request(techniqueView("When I feel tense, I breathe out slowly", 8,
                                          WidgetFamily::systemSmall, "18.0"),
                            WidgetFamily::systemSmall, assets->directory());
  r.settings.textSize = ui::ContentSizeCategory::accessibility5;
  EXPECT_TRUE(drawnText(r).truncated);
}

TEST_F(TextLayoutTest, FacesStandingInForTheAskedForFontAreSaid) {
  const auto substitutions = [&](const std::string& text) {
    return render(request(techniqueView(text, 8, WidgetFamily::systemSmall, "18.0"),
                          WidgetFamily::systemSmall, assets->directory()))
        .result.fontSubstitutions;
  };
  const auto mentions = [](const std::vector<std::string>& lines, std::string_view part) {
    return std::ranges::any_of(
        lines, [&](const std::string& line) { return line.find(part) != std::string::npos; });
  };
  const auto latin = substitutions("Calm and steady");
  ASSERT_EQ(latin.size(), 1u);
  EXPECT_NE(latin[0].find("\"EuclidCircularB-Medium\""), std::string::npos);
  EXPECT_NE(latin[0].find("\"" + *bundleTypography(assets->directory())->bundleFamily() + "\""),
            std::string::npos);
  EXPECT_FALSE(mentions(latin, "lacks"));
  EXPECT_TRUE(mentions(substitutions("Calm 🌿"), "lacks"));
  EXPECT_TRUE(mentions(substitutions("Calm 平静"), "lacks"));
}

}  // namespace
}  // namespace host::render::engine

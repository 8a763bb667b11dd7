/*
 * Checks the widget bundle inside the test process, by reading the configurations its body builds
 * and comparing their descriptors and views. The OS version and the clock are shared by the whole
 * process: a test sets them before it asks for a body, because the body reads the version while it
 * is being built, and the fixture puts them back afterwards.
 */
#include "extension/TovelWidgetsBundle.h"

#include <gtest/gtest.h>

#include "extension/ContentMarginsDisabledIfAvailable.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/widgetkit/WidgetBundle.h"

namespace tests {
namespace {

using namespace tovel;

using widgetkit::WidgetFamily;

// Each test announces the OS it runs on and leaves the newest behind.
class Bundle : public ::testing::Test {
 protected:
  // Runs after every test, also one that failed halfway, so neither an old OS version nor a fixed
  // clock reaches the next test.
  void TearDown() override {
    foundation::processInfo::announceOperatingSystemVersion({18, 0, 0});
    foundation::clock::release();
  }
  static void runOn(foundation::OperatingSystemVersion os) {
    foundation::processInfo::announceOperatingSystemVersion(os);
  }
};

TEST_F(Bundle, ListsBothWidgetsInOrderWithTheirKindsNamesAndFamilies) {
  auto widgets = widgetkit::configurations(TovelWidgetsBundle().body());
  ASSERT_EQ(widgets.size(), 2u);
  const auto& technique = widgets[0].descriptor();
  const auto& tool = widgets[1].descriptor();
  EXPECT_EQ(technique.kind, "TovelWidgets");
  // Compared with the literal and with the widget's own member, so that the two cannot drift
  // apart.
  EXPECT_EQ(technique.kind, TovelWidgets().kind);
  EXPECT_EQ(technique.displayName.text(), "Mantra widget");
  EXPECT_EQ(technique.description.text(),
            "Personalised affirmations and insights to support your goals");
  EXPECT_EQ(tool.kind, "EmotionResolverWidget");
  EXPECT_EQ(tool.kind, EmotionResolverWidget().kind);
  EXPECT_EQ(tool.displayName.text(), "Technique widget");
  EXPECT_EQ(tool.description.text(), "One-tap to breathe, reflect, or challenge your thoughts");
  for (const auto& widget : widgets)
    EXPECT_EQ(widget.descriptor().supportedFamilies,
              (std::vector{WidgetFamily::systemSmall, WidgetFamily::systemMedium}));
}

TEST_F(Bundle, DisablesTheContentMarginsFromOS17On) {
  struct Case {
    foundation::OperatingSystemVersion os;
    bool disabled;
  };
  // 16.4 beside 16.0 shows that a minor version does not open the gate.
  for (const Case& c : {Case{{16, 0, 0}, false}, Case{{16, 4, 0}, false}, Case{{17, 0, 0}, true},
                        Case{{18, 0, 0}, true}}) {
    runOn(c.os);
    SCOPED_TRACE(c.os.text());
    EXPECT_EQ(TovelWidgets().body().descriptor().contentMarginsDisabled, c.disabled);
    EXPECT_EQ(EmotionResolverWidget().body().descriptor().contentMarginsDisabled, c.disabled);
  }
}

TEST_F(Bundle, BelowOS17TheConfigurationPassesOnUnchanged) {
  // Built by hand and not through `body()`, so the margins setting has not been applied to it yet.
  TovelWidgets::Configuration bare("TovelWidgets", Provider(), &TovelWidgets::content);
  runOn({16, 4, 0});
  EXPECT_EQ(contentMarginsDisabledIfAvailable(bare).descriptor(), bare.descriptor());
  // The OS is asked on every call, not once.
  runOn({17, 0, 0});
  auto disabled = contentMarginsDisabledIfAvailable(bare).descriptor();
  EXPECT_TRUE(disabled.contentMarginsDisabled);
  // With the one expected change undone, comparing the whole descriptor proves that no other field
  // was touched.
  disabled.contentMarginsDisabled = false;
  EXPECT_EQ(disabled, bare.descriptor());
}

TEST_F(Bundle, TheTechniqueViewCarriesTheEntrysTechniqueAndBackground) {
  // 17 and -4 lie outside the nine backgrounds, yet must arrive as they are: `content` neither
  // wraps nor clamps the index.
  for (std::int64_t index : {1, 9, 17, -4}) {
    SimpleEntry entry{foundation::Date(), WidgetTechnique::previewData, index};
    TechniqueWidget view = TovelWidgets::content(entry);
    EXPECT_EQ(view.backgroundIndex, index);
    EXPECT_EQ(view.technique.id, entry.technique.id);
    EXPECT_EQ(view.technique.text, entry.technique.text);
    EXPECT_EQ(view.technique.color, entry.technique.color);
    EXPECT_EQ(view.technique.url, entry.technique.url);
  }
  EmotionResolverEntry entry{foundation::Date(), Tools::allCases().back()};
  EXPECT_EQ(EmotionResolverWidget::content(entry).entry, entry);
}

TEST_F(Bundle, ReadingABodyTwiceBuildsTheSameConfiguration) {
  // With a running clock the two readings could carry different dates, and a difference in the
  // views would say nothing about the configuration.
  foundation::clock::fix(*foundation::Date::fromISO8601("2024-05-01T09:00:00Z"));
  // One version on each side of the OS 17 gate, so both forms of the configuration are read twice.
  for (auto os : {foundation::OperatingSystemVersion{16, 4, 0}, {18, 0, 0}}) {
    runOn(os);
    auto first = widgetkit::configurations(TovelWidgetsBundle().body());
    auto second = widgetkit::configurations(TovelWidgetsBundle().body());
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(first[i].descriptor(), second[i].descriptor());
      for (auto family : {WidgetFamily::systemSmall, WidgetFamily::systemMedium}) {
        EXPECT_EQ(first[i].placeholder(family).view, second[i].placeholder(family).view);
        EXPECT_EQ(first[i].snapshot(family).view, second[i].snapshot(family).view);
      }
    }
  }
}

}  // namespace
}  // namespace tests

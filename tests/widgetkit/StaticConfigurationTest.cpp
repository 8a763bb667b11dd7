/*
 * Checks how a static configuration is put together and how the type-erased widget made from it
 * builds entries. A configuration joins a kind, a provider and a function from entry to view; the
 * erased widget asks the provider and archives the resulting view under the requested family and
 * the current locale. The tests decode that archive and compare its text. The clock and the locale
 * are set outside the widget, so a test that changes them sets them back at its end.
 */
#include "platform/widgetkit/StaticConfiguration.h"

#include <gtest/gtest.h>

#include "platform/ui/Archive.h"
#include "platform/widgetkit/AnyWidgetConfiguration.h"
#include "tests/widgetkit/TestWidget.h"

namespace tests {
namespace {

using namespace widgetkit;

// Expects the archived view to be a text with a "verbatim" argument. A custom view such as
// LocaleView passes too, as what is archived is the text its body returns. Both are read
// unchecked, so other views must not be given.
std::string shownText(const ArchivedEntry& entry) {
  return *ui::archive::decode(entry.view).argument("verbatim").as<std::string>();
}

TEST(StaticConfiguration, ModifiersReturnANewConfigurationAndLeaveTheReceiver) {
  // Each step is kept under its own name, so that the earlier configurations can be examined after
  // the later ones were made from them.
  auto bare = StaticConfiguration("moments", MomentProvider(), &momentView);
  auto named = bare.configurationDisplayName(LocalizedStringKey("Moments"));
  auto described = named.description(LocalizedStringKey("Which request"));
  auto sized = described.supportedFamilies({WidgetFamily::systemMedium, WidgetFamily::systemSmall});
  auto bare2 = sized._contentMarginsDisabled();

  EXPECT_EQ(bare.descriptor().displayName.text(), "");
  EXPECT_EQ(named.descriptor().displayName.text(), "Moments");
  EXPECT_EQ(named.descriptor().description.text(), "");
  EXPECT_EQ(described.descriptor().description.text(), "Which request");
  EXPECT_FALSE(sized.descriptor().contentMarginsDisabled);
  EXPECT_TRUE(bare2.descriptor().contentMarginsDisabled);
  EXPECT_EQ(bare2.descriptor().kind, "moments");
  // The families stay in the order given.
  EXPECT_EQ(bare2.descriptor().supportedFamilies,
            (std::vector{WidgetFamily::systemMedium, WidgetFamily::systemSmall}));
}

TEST(AnyWidgetConfiguration, BuildsEachEntrysViewForTheRequestedFamily) {
  // The quarter second matters: a date cut to whole seconds on its way through the widget would
  // fail the comparisons.
  const auto date = *foundation::Date::fromISO8601("2024-05-01T09:30:00.250Z");
  // The provider reads the clock at each request, so it stays fixed until the last date is
  // compared.
  foundation::clock::fix(date);
  AnyWidgetConfiguration widget(momentConfiguration("moments"));

  struct Case {
    WidgetFamily family;
    const char* placeholder;
    const char* snapshot;
  };
  for (const Case& c :
       {Case{WidgetFamily::systemSmall, "placeholder in systemSmall", "snapshot in systemSmall"},
        Case{WidgetFamily::systemMedium, "placeholder in systemMedium",
             "snapshot in systemMedium"}}) {
    EXPECT_EQ(shownText(widget.placeholder(c.family)), c.placeholder);
    EXPECT_EQ(shownText(widget.snapshot(c.family)), c.snapshot);
    EXPECT_EQ(widget.snapshot(c.family).date, date);
  }

  // systemLarge is not among the families momentConfiguration supports, yet the view is built for
  // it: the erased widget does not check the family here.
  ArchivedTimeline timeline = widget.timeline(WidgetFamily::systemLarge);
  ASSERT_EQ(timeline.entries.size(), 2u);
  EXPECT_EQ(shownText(timeline.entries[0]), "first in systemLarge");
  EXPECT_EQ(shownText(timeline.entries[1]), "second in systemLarge");
  EXPECT_EQ(timeline.entries[0].date, date);
  EXPECT_EQ(timeline.entries[1].date, hoursAfter(date, 1));
  // Three hours after the fixed clock, which makes 12:30:00.250.
  EXPECT_EQ(timeline.policy, TimelineReloadPolicy::after(hoursAfter(date, 3)));
  foundation::clock::release();
}

// Shows the locale and the direction its body was built under.
struct LocaleView {
  auto body() const {
    // Read inside body(), so the text shows the environment in force while the view is built, not
    // while the widget is made.
    const ui::EnvironmentValues& environment = ui::currentEnvironment();
    return ui::Text(environment.locale.identifier() + " " +
                    std::string(names::name(environment.layoutDirection)));
  }
};

TEST(AnyWidgetConfiguration, BuildsViewsUnderTheUsersLocaleAndItsDirection) {
  AnyWidgetConfiguration widget(
      StaticConfiguration("locales", MomentProvider(), [](const Moment&) { return LocaleView{}; }));
  // Relies on English still being in force, so a test that announces another locale must restore
  // it, as this one does at its end.
  EXPECT_EQ(shownText(widget.placeholder(WidgetFamily::systemSmall)), "en leftToRight");
  // Hebrew and Arabic run right to left and German left to right, so both branches of the expected
  // text are used.
  for (const char* tag : {"he-IL", "ar", "de"}) {
    const auto locale = *foundation::Locale::parse(tag);
    foundation::locale::announce(locale);
    EXPECT_EQ(shownText(widget.placeholder(WidgetFamily::systemSmall)),
              locale.identifier() + (locale.isRightToLeft() ? " rightToLeft" : " leftToRight"));
  }
  foundation::locale::announce(foundation::Locale::english());
}

TEST(AnyWidgetConfiguration, AProviderThatNeverAnswersIsAnErrorNotAnEmptyAnswer) {
  // Only the two requests answered through a completion are tried; SilentProvider returns its
  // placeholder directly and so does answer that one.
  AnyWidgetConfiguration widget(momentConfiguration<SilentProvider>("silent"));
  EXPECT_THROW(widget.snapshot(WidgetFamily::systemSmall), ProviderError);
  EXPECT_THROW(widget.timeline(WidgetFamily::systemSmall), ProviderError);
}

}  // namespace
}  // namespace tests

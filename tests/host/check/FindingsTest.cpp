/*
 * Checks how sightings of broken rules are gathered into findings and how the settings they hold
 * in are put into words. describeRange() is first tried alone on a table of axes. Then a reduced
 * matrix is walked, a predicate picks the combinations in which a rule is said to hold, and
 * groupFindings() receives those sightings with the matrix and its coverage. No picture is drawn,
 * as the sightings are made by hand.
 */
#include "host/check/Findings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "host/check/SettingRange.h"
#include "host/check/TextContrast.h"
#include "host/check/TruncatedText.h"
#include "host/settings/SettingsTable.h"

namespace host::check {
namespace {

// The order from smallest to largest matters: sizes() and the sightings use the index, where 8 is
// accessibility2 and 11 the last.
const std::vector<std::string> kSizes = {"xSmall",         "small",          "medium",
                                         "large",          "xLarge",         "xxLarge",
                                         "xxxLarge",       "accessibility1", "accessibility2",
                                         "accessibility3", "accessibility4", "accessibility5"};
const std::vector<std::string> kLocales = {"en", "de", "fr", "ar", "he"};

// Both ends are included, hence the + 1: sizes(4, 7) gives xLarge to accessibility1. `to` may be
// at most 11.
std::vector<std::string> sizes(std::size_t from, std::size_t to) {
  return {kSizes.begin() + std::ptrdiff_t(from), kSizes.begin() + std::ptrdiff_t(to) + 1};
}

TEST(SettingRange, ReadsAsTheRunOrTheListOfValuesItHoldsIn) {
  struct Case {
    const char* axis;
    std::vector<std::string> checked;
    std::vector<std::string> held;
    const char* reads;
  };
  // Values held throughout read as nothing. On an ordered axis such as textSize a run is named by
  // its ends, or by one end when it reaches the edge of what was checked. Locales have no order,
  // so they are listed, or named by the one left out.
  const Case cases[] = {
      {"textSize", kSizes, kSizes, ""},
      {"textSize", kSizes, sizes(8, 11), "from accessibility2"},
      {"textSize", kSizes, sizes(0, 1), "up to small"},
      {"textSize", kSizes, sizes(4, 7), "from xLarge to accessibility1"},
      {"textSize", kSizes, {"large"}, "at large"},
      {"textSize", kSizes, {"xSmall", "large"}, "at xSmall and large"},
      {"os", {"16.0", "17.0", "18.0"}, {"17.0", "18.0"}, "from OS 17.0"},
      {"locale", kLocales, {"de", "ar"}, "in de and ar"},
      {"locale", kLocales, {"de", "fr", "ar", "he"}, "in every locale but en"},
      {"device", {"393x852", "375x667"}, {"375x667"}, "on 375x667"},
      {"entry", {"1", "2", "3"}, {"1", "3"}, "in every entry but 2"},
      {"entry", {"1", "2", "3", "4"}, {"1", "3"}, "in entries 1 and 3"},
      {"text", {"built-in Thai", "built-in longest"}, {"built-in Thai"}, "with built-in Thai"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(describeRange(c.axis, c.checked, c.held), c.reads) << c.axis << " " << c.reads;
}

// Every mode, tint, text size and locale, on one OS, device and appearance.
CheckMatrix smallMatrix() {
  CheckMatrix matrix = fullMatrix({"de", "ar"});
  // An axis with a single value holds throughout, so it adds no words to the ranges expected
  // below.
  setAxis(matrix, "os", {"18.0"});
  setAxis(matrix, "device", {"393x852"});
  setAxis(matrix, "appearance", {"light"});
  matrix.texts = {"suite record 1 (30 characters)", "built-in longest"};
  return matrix;
}

Sighting sighting(const Rule& rule, const std::string& size, const std::string& locale,
                  RenderMode mode, Color tint, const std::string& text, double badness) {
  Sighting seen{&rule, {}, true, 0, text, {"seen", badness}, std::nullopt};
  // The same kind as in coverageOf(), so that sightings and coverage speak of one widget.
  seen.settings.kind = "Moments";
  // Size and locale are read by the settings table from their names, so the strings must be ones
  // it knows.
  settingNamed("textSize")->read(seen.settings, size);
  settingNamed("locale")->read(seen.settings, locale);
  seen.settings.mode = mode;
  seen.settings.tint = tint;
  return seen;
}

// Every picture of the matrix in which `holds` says the rule holds, from the settings the
// findings' ranges are read over.
std::vector<Sighting> sightingsWhere(const Rule& rule, const CheckMatrix& matrix,
                                     bool (*holds)(std::size_t size, const std::string& text,
                                                   RenderMode mode, Color tint)) {
  // Tints are walked in accented mode alone; other modes get white once, so that no combination is
  // repeated for a tint. The size's index serves as the badness, which makes the largest text the
  // worst.
  std::vector<Sighting> sightings;
  for (std::size_t size = 0; size < kSizes.size(); ++size)
    for (const auto& locale : matrix.locales)
      for (RenderMode mode : matrix.modes)
        for (Color tint : mode == RenderMode::accented ? matrix.tints : std::vector{kWhite})
          for (const std::string& text : matrix.texts)
            if (holds(size, text, mode, tint))
              sightings.push_back(sighting(rule, kSizes[size], locale.identifier(), mode, tint,
                                           text, double(size)));
  return sightings;
}

WidgetCoverage coverageOf(const CheckMatrix& matrix) {
  return {
      "Moments", widgetkit::WidgetFamily::systemSmall, {EntryRequest::timeline}, 1, matrix.texts};
}

// The tinted home screen's rule holds on OS 18 alone, which the range does not repeat; a text
// that breaks everywhere reads apart from the others; the worst is the sighting of the greatest
// badness; and the findings come out the same whatever order the sightings came in.
TEST(Findings, GroupsByWidgetFamilyAndRuleAndReadsTheirRanges) {
  const CheckMatrix matrix = smallMatrix();
  // Holds for one mode and one tint at all sizes, locales and texts, so the expected range names
  // just the mode and the tint.
  std::vector<Sighting> sightings = sightingsWhere(
      kTextContrast.rule, matrix, [](std::size_t, const std::string&, RenderMode mode, Color tint) {
        return mode == RenderMode::accented && tint == kLightTint;
      });
  const auto truncated =
      sightingsWhere(kTruncatedText.rule, matrix,
                     [](std::size_t size, const std::string& text, RenderMode, Color) {
                       // The longest text breaks at all 12 sizes, the suite record at the four
                       // from index 8 on. No single range describes both, so the expected words
                       // have two parts.
                       return text == "built-in longest" || size >= 8;
                     });
  sightings.insert(sightings.end(), truncated.begin(), truncated.end());
  const std::vector<Finding> findings = groupFindings(sightings, matrix, {coverageOf(matrix)});
  // Many sightings, but one widget and family with two rules. The count must hold before the
  // findings are indexed.
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].rule, &kTextContrast.rule);  // the error first
  EXPECT_EQ(findings[0].where, "accented, tint #FFFFFF");
  EXPECT_EQ(findings[1].where,
            "everywhere with built-in longest; from accessibility2 with suite record 1 (30 "
            "characters)");
  // Badness is the size's index, so the worst has index 11, accessibility5.
  EXPECT_EQ(findings[1].worstSighting().settings.textSize, ui::ContentSizeCategory::accessibility5);

  // The fixed seed gives the same shuffle on each run, so a failure can be repeated.
  std::shuffle(sightings.begin(), sightings.end(), std::mt19937(7));
  const std::vector<Finding> again = groupFindings(sightings, matrix, {coverageOf(matrix)});
  for (std::size_t index = 0; index < findings.size(); ++index) {
    EXPECT_EQ(again[index].sightings, findings[index].sightings);
    // Sightings that differ in locale, mode or text share the greatest badness of 11, so the
    // choice among them must not depend on which came first.
    EXPECT_EQ(again[index].worst, findings[index].worst);
  }
}

}  // namespace
}  // namespace host::check

/*
 * Checks what the previews would draw, without drawing it: a preview's entries are asked for by
 * family, their archived views are decoded into nodes, and images, texts and links are read off
 * those. The list of previews is built anew on each call and depends on the OS version announced
 * at that moment, so a test that cares about the version must announce it first.
 */
#include "extension/TovelWidgetsPreviews.h"

#include <gtest/gtest.h>

#include "calming_tool/Tools.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Archive.h"
#include "platform/ui/NodeQueries.h"
#include "technique/WidgetTechnique.h"

namespace tests {
namespace {

using widgetkit::WidgetFamily;

const std::vector<WidgetFamily> kBoth{WidgetFamily::systemSmall, WidgetFamily::systemMedium};

class Previews : public ::testing::Test {
 protected:
  // The announced version outlives a test, so the newest is put back for the next one.
  void TearDown() override { foundation::processInfo::announceOperatingSystemVersion({18, 0, 0}); }

  // Each entry's images, texts and link as the preview `name` draws them in `family`.
  struct Drawn {
    std::vector<std::string> images, texts;
    std::optional<std::string> url;
  };
  // An unknown name is reported and gives an empty list. ADD_FAILURE does not end the test, so a
  // caller must assert the size before it indexes the entries.
  static std::vector<Drawn> drawn(const std::string& name, WidgetFamily family) {
    for (const auto& preview : tovel::tovelWidgetsPreviews()) {
      if (preview.descriptor().name != name) continue;
      std::vector<Drawn> result;
      for (const auto& entry : preview.entries(family)) {
        ui::Node view = ui::archive::decode(entry.view);
        result.push_back(
            {ui::imagesInDrawingOrder(view), ui::textsInDrawingOrder(view), ui::widgetURL(view)});
      }
      return result;
    }
    ADD_FAILURE() << "no preview " << name;
    return {};
  }
};

TEST_F(Previews, BothSOSViewsAndEachWidgetInBothFamiliesFullBleedFromOS17) {
  for (auto [os, marginsDisabled] : {std::pair{foundation::OperatingSystemVersion{16, 4, 0}, false},
                                     {{17, 0, 0}, true},
                                     {{18, 0, 0}, true}}) {
    foundation::processInfo::announceOperatingSystemVersion(os);
    SCOPED_TRACE(os.text());
    std::vector<widgetkit::PreviewDescriptor> descriptors;
    for (const auto& preview : tovel::tovelWidgetsPreviews())
      descriptors.push_back(preview.descriptor());
    // Comparing whole lists pins the number and the order of the previews as well as their fields.
    // The third field is empty for the two SOS views and names the widget for the other two.
    EXPECT_EQ(
        descriptors,
        (std::vector<widgetkit::PreviewDescriptor>{
            {"SOSWidget", kBoth, std::nullopt, marginsDisabled},
            {"SOSWidgetNoText", kBoth, std::nullopt, marginsDisabled},
            {"TovelWidgets-samples", kBoth, "TovelWidgets", marginsDisabled},
            {"EmotionResolverWidget-tools", kBoth, "EmotionResolverWidget", marginsDisabled}}));
  }
}

TEST_F(Previews, TheSOSViewsShowTheirArtworkForEachFamily) {
  struct Case {
    const char* preview;
    WidgetFamily family;
    const char* image;
  };
  for (const Case& c : {Case{"SOSWidget", WidgetFamily::systemSmall, "sos-s-1"},
                        Case{"SOSWidget", WidgetFamily::systemMedium, "sos-l-1"},
                        Case{"SOSWidgetNoText", WidgetFamily::systemSmall, "sos-s-2"},
                        Case{"SOSWidgetNoText", WidgetFamily::systemMedium, "sos-l-2"}}) {
    auto entries = drawn(c.preview, c.family);
    ASSERT_EQ(entries.size(), 1u) << c.preview;
    EXPECT_EQ(entries[0].images, std::vector<std::string>{c.image});
    // The link is the same for all four cases; only the artwork changes with preview and family.
    EXPECT_EQ(entries[0].url, "tovel-app://open?sos=1");
  }
}

TEST_F(Previews, TheTechniqueWidgetShowsBothExtremesOfTextThenEveryBackground) {
  for (auto [family, suffix] :
       {std::pair{WidgetFamily::systemSmall, ""}, {WidgetFamily::systemMedium, "-L"}}) {
    auto entries = drawn("TovelWidgets-samples", family);
    // Two entries for the extremes of text, then one for each of the nine backgrounds.
    ASSERT_EQ(entries.size(), 2u + 9u);
    const std::string longest = entries[0].texts.at(0), shortest = entries[1].texts.at(0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      ASSERT_EQ(entries[i].texts.size(), 1u);
      EXPECT_GE(longest.size(), entries[i].texts[0].size());
      EXPECT_LE(shortest.size(), entries[i].texts[0].size());
      // Entries 0 and 1 both use background 1. After them the number is the position less one:
      // entry 2 shows background 1 and entry 10 shows background 9.
      const int background = i < 2 ? 1 : int(i) - 1;
      EXPECT_EQ(entries[i].images,
                std::vector<std::string>{"technique-bg-" + std::to_string(background) + suffix});
      if (i >= 2) {
        EXPECT_EQ(entries[i].texts[0], tovel::WidgetTechnique::previewData.text);
        EXPECT_EQ(entries[i].url, tovel::WidgetTechnique::previewData.url);
      }
    }
    // Sizes are in bytes. The limits keep the samples extreme: over 150 for the longest, from 1 to
    // 9 for the shortest.
    EXPECT_GT(longest.size(), 150u);
    EXPECT_FALSE(shortest.empty());
    EXPECT_LT(shortest.size(), 10u);
  }
}

// The expected values come from the catalogue itself, so a tool added there must also appear in
// the preview, at the same position.
TEST_F(Previews, TheCalmingToolWidgetShowsEveryToolInCatalogueOrder) {
  for (WidgetFamily family : kBoth) {
    auto entries = drawn("EmotionResolverWidget-tools", family);
    const auto& tools = tovel::Tools::allCases();
    ASSERT_EQ(entries.size(), tools.size());
    for (std::size_t i = 0; i < tools.size(); ++i) {
      // `imageName` takes true for the small family and false for the medium one.
      EXPECT_EQ(entries[i].images,
                std::vector<std::string>{tools[i].imageName(family == WidgetFamily::systemSmall)});
      // The expected link goes through URL as well, so both sides are compared in the form URL
      // gives them; a deep link must therefore parse.
      EXPECT_EQ(entries[i].url, foundation::URL::fromString(tools[i].deepLink())->absoluteString());
    }
  }
}

}  // namespace
}  // namespace tests

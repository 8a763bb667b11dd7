/*
 * Pins the tools catalogue against a hand-written table: order, raw values, artwork names and deep
 * links. The other tests cover the way back from a raw value to a tool, the texts that must be
 * refused, and the agreement of equality and hashing with the raw value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_set>

#include "calming_tool/Tools.h"
#include "platform/foundation/URL.h"

namespace tests {
namespace {

using namespace tovel;

constexpr const char* kPrefix = "tovel-app://open?emotionResolverTool=";

TEST(Tools, CatalogueHoldsTheNineToolsInOrderWithWorkingLinks) {
  struct Row {
    Tools::Case tool;
    const char* rawValue;
    const char* smallArtwork;
    const char* largeArtwork;
    const char* linkQuery;  // the deep link's query once it is a URL
  };
  // Written out in full rather than derived, so a change to a raw value or artwork name shows up
  // here. For joyRelease and nonSleepDeepRest the artwork name differs from the raw value.
  const Row rows[] = {
      {Tools::takeABreath, "Take a breath", "Take a breath", "Take a breath-L",
       "emotionResolverTool=Take%20a%20breath"},
      {Tools::soundsOfNature, "Sounds of nature", "Sounds of nature", "Sounds of nature-L",
       "emotionResolverTool=Sounds%20of%20nature"},
      {Tools::physiologicalSigh, "Physiological sigh", "Physiological sigh", "Physiological sigh-L",
       "emotionResolverTool=Physiological%20sigh"},
      {Tools::joyRelease, "Joy release, through sound", "Joy release", "Joy release-L",
       "emotionResolverTool=Joy%20release,%20through%20sound"},
      {Tools::groundInThePresent, "Ground in the present", "Ground in the present",
       "Ground in the present-L", "emotionResolverTool=Ground%20in%20the%20present"},
      {Tools::findPeaceInSound, "Find peace in sound", "Find peace in sound",
       "Find peace in sound-L", "emotionResolverTool=Find%20peace%20in%20sound"},
      {Tools::breathRetention, "Breath retention", "Breath retention", "Breath retention-L",
       "emotionResolverTool=Breath%20retention"},
      {Tools::hypnotherapy, "Hypnotherapy", "Hypnotherapy", "Hypnotherapy-L",
       "emotionResolverTool=Hypnotherapy"},
      {Tools::nonSleepDeepRest, "Re-energize with non-sleep deep rest", "NSDR", "NSDR-L",
       "emotionResolverTool=Re-energize%20with%20non-sleep%20deep%20rest"},
  };
  const auto& all = Tools::allCases();
  // Stops the test on a mismatch, because the loop indexes rows by positions taken from the
  // catalogue.
  ASSERT_EQ(all.size(), std::size(rows));
  for (std::size_t position = 0; position < all.size(); ++position) {
    const Row& row = rows[position];
    Tools tool = all[position];
    SCOPED_TRACE(row.rawValue);
    EXPECT_EQ(tool, Tools(row.tool));
    // The enum's numeric value must equal the position as well, so reordering the enum fails even
    // if the list keeps its order.
    EXPECT_EQ(int(tool.value()), int(position));
    EXPECT_EQ(tool.rawValue(), row.rawValue);
    EXPECT_EQ(tool.imageName(true), row.smallArtwork);
    EXPECT_EQ(tool.imageName(false), row.largeArtwork);
    // The deep link carries the raw value unescaped. Parsing it as a URL turns each space into %20
    // and leaves the comma of "Joy release, through sound" as it is, which the query check below
    // expects.
    EXPECT_EQ(tool.deepLink(), std::string(kPrefix) + row.rawValue);

    auto link = foundation::URL::fromString(tool.deepLink());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->scheme(), "tovel-app");
    EXPECT_EQ(link->host(), "open");
    EXPECT_EQ(link->query(), row.linkQuery);
  }
}

TEST(Tools, RawValueNamesExactlyOneTool) {
  for (Tools tool : Tools::allCases()) EXPECT_EQ(Tools::fromRawValue(tool.rawValue()), tool);
  // The round trip above would still pass if a raw value were changed; these literals would not.
  EXPECT_EQ(Tools::fromRawValue("Re-energize with non-sleep deep rest"), Tools::nonSleepDeepRest);
  EXPECT_EQ(Tools::fromRawValue("Take a breath"), Tools::takeABreath);
}

TEST(Tools, RefusesTextThatIsNotARawValue) {
  using namespace std::string_view_literals;
  // Near misses: wrong case, stray spaces, artwork names and an enumerator's name. The last text
  // needs the sv suffix, which keeps the embedded null and makes it 14 characters long; read as a
  // C string it would end after 13 and equal a real raw value.
  for (std::string_view text :
       {"take a breath"sv, "Take a breath "sv, " Take a breath"sv, ""sv, "Joy release"sv, "NSDR"sv,
        "Take a breath-L"sv, "takeABreath"sv, "Take a breath\0"sv})
    EXPECT_FALSE(Tools::fromRawValue(text)) << '"' << text << '"';
}

TEST(Tools, EqualityAndHashingFollowTheRawValue) {
  const auto& all = Tools::allCases();
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(std::hash<Tools>{}(all[i]), std::hash<std::string>{}(std::string(all[i].rawValue())))
        << all[i].rawValue();
    // Each tool must equal itself and differ from the rest, so two entries of the same tool would
    // fail here.
    for (std::size_t j = 0; j < all.size(); ++j) EXPECT_EQ(all[i] == all[j], i == j);
  }
  std::unordered_set<Tools> distinct(all.begin(), all.end());
  EXPECT_EQ(distinct.size(), all.size());
}

}  // namespace
}  // namespace tests

/*
 * Keeps the fixed texts of the calming tools in one table and derives the raw value, the asset
 * name and the app link from it. The lookups go through describe(), which takes a tool's enum
 * value as the table index, so a tool added or moved in the enum needs the same change in the
 * table.
 */
#include "calming_tool/Tools.h"

namespace tovel {
namespace {

// The two texts can differ: joyRelease has a longer raw value than its artwork name.
struct Description {
  std::string_view rawValue;
  std::string_view artworkBaseName;
};

// Indexed by Tools::Case.
constexpr std::array<Description, 9> kDescriptions = {{
    {"Take a breath", "Take a breath"},
    {"Sounds of nature", "Sounds of nature"},
    {"Physiological sigh", "Physiological sigh"},
    {"Joy release, through sound", "Joy release"},
    {"Ground in the present", "Ground in the present"},
    {"Find peace in sound", "Find peace in sound"},
    {"Breath retention", "Breath retention"},
    {"Hypnotherapy", "Hypnotherapy"},
    {"Re-energize with non-sleep deep rest", "NSDR"},
}};

constexpr std::string_view kDeepLinkPrefix = "tovel-app://open?emotionResolverTool=";

constexpr std::array<Tools, 9> kAllCases = {
    Tools::takeABreath,     Tools::soundsOfNature,     Tools::physiologicalSigh,
    Tools::joyRelease,      Tools::groundInThePresent, Tools::findPeaceInSound,
    Tools::breathRetention, Tools::hypnotherapy,       Tools::nonSleepDeepRest,
};

const Description& describe(Tools tool) {
  return kDescriptions[std::size_t(tool.value())];
}

}  // namespace

const std::array<Tools, 9>& Tools::allCases() {
  return kAllCases;
}

std::optional<Tools> Tools::fromRawValue(std::string_view rawValue) {
  for (Tools tool : kAllCases)
    if (describe(tool).rawValue == rawValue) return tool;
  return std::nullopt;
}

std::string_view Tools::rawValue() const {
  return describe(*this).rawValue;
}

std::string Tools::imageName(bool isSmall) const {
  std::string name(describe(*this).artworkBaseName);
  // joyRelease gives "Joy release" when small and "Joy release-L" otherwise.
  if (!isSmall) name += "-L";
  return name;
}

std::string Tools::deepLink() const {
  std::string link(kDeepLinkPrefix);
  link += rawValue();
  return link;
}

}  // namespace tovel

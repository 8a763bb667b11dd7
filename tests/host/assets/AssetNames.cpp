/*
 * Builds the list of picture names the asset tests look up, pairing a small variant with a large
 * one for each base name. The large one ends in -L, except in the sos names, where the letter sits
 * in the middle.
 */
#include "tests/host/assets/AssetNames.h"

namespace tests {

std::vector<ExpectedAsset> expectedAssets() {
  std::vector<ExpectedAsset> assets;
  for (const char* tool : {"Take a breath", "Sounds of nature", "Physiological sigh", "Joy release",
                           "Ground in the present", "Find peace in sound", "Breath retention",
                           "Hypnotherapy", "NSDR"}) {
    assets.push_back({tool, true});
    assets.push_back({std::string(tool) + "-L", false});
  }
  for (int number = 1; number <= 9; ++number) {
    assets.push_back({"technique-bg-" + std::to_string(number), true});
    assets.push_back({"technique-bg-" + std::to_string(number) + "-L", false});
  }
  for (const char* set : {"1", "2"}) {
    assets.push_back({std::string("sos-s-") + set, true});
    assets.push_back({std::string("sos-l-") + set, false});
  }
  // 18 tool names, 18 technique names and 4 sos names make 40 entries, without the .png.
  return assets;
}

}  // namespace tests

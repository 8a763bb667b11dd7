#pragma once

#include <string>
#include <vector>

namespace tests {

// A picture the views can ask for, and whether it is the small (square) variant.
struct ExpectedAsset {
  std::string name;
  bool small;
};

// Every asset name the calming-tool, technique and SOS views can produce.
std::vector<ExpectedAsset> expectedAssets();

}  // namespace tests

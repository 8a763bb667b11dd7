#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/UserDefaults.h"
#include "technique/AppGroupIdentifier.h"
#include "tests/support/TemporaryFolder.h"

namespace tests {

inline const std::string kGroup(tovel::AppGroupIdentifier);
inline const std::string kTechniqueData = "TechniqueData";
inline const std::string kCounter = "TechniqueWidgetLastBackgroundIndex";

// A groups folder of its own for each test, in a fresh temporary folder that goes with the
// test, and named by APP_GROUPS_DIR as the host names it to the extension. The app group's
// suite in it is filled and read through the real UserDefaults, as the main app does.
class TemporarySuite : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path groupFolder() const;
  std::filesystem::path suiteFile() const;

  foundation::UserDefaults suite() const;
  void storeTechniques(std::string_view json) const;
  void storeCounter(std::int64_t value) const;
  // The stored counter; none when nothing is stored under it.
  std::optional<std::int64_t> counter() const;

  std::filesystem::path groups_;

 private:
  std::optional<TemporaryFolder> folder_;
};

}  // namespace tests

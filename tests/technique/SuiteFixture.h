/*
 * Gives each test a new folder under /tmp, points APP_GROUPS_DIR at it, and stores and locates the
 * extension's suite there. SetUp fills groups_, from which the other members work, and TearDown
 * deletes the folder with the suite in it.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/foundation/UserDefaults.h"
#include "technique/AppGroupIdentifier.h"

namespace tovel::testing_support {

// A groups dir of its own for each test, named by APP_GROUPS_DIR as the host does, with the
// extension's suite in it.
class SuiteFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the final name into it.
    char pattern[] = "/tmp/technique-test-XXXXXX";
    groups_ = mkdtemp(pattern);
    setenv("APP_GROUPS_DIR", groups_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("APP_GROUPS_DIR");
    // A test may have made this folder read-only, and without write permission on it an ordinary
    // user could not delete its entries.
    std::filesystem::permissions(groups_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(groups_);
  }

  foundation::UserDefaults suite() const {
    auto suite = foundation::UserDefaults::open(AppGroupIdentifier, groups_);
    EXPECT_TRUE(suite);
    return std::move(*suite);
  }
  std::filesystem::path suiteFile() const {
    return groups_ / std::string(AppGroupIdentifier) / "defaults.sqlite3";
  }
  void storeTechniques(std::string_view json) const {
    suite().setData(foundation::Data(json), "TechniqueData");
  }
  static std::string readFile(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  }

  std::filesystem::path groups_;
};

inline std::string techniqueJSON(std::string_view id) {
  return R"({"id":")" + std::string(id) + R"(","text":"Text )" + std::string(id) +
         R"(","color":"#CDF1FF","url":"tovel-technique-widget://)" + std::string(id) + R"("})";
}

}  // namespace tovel::testing_support

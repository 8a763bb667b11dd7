#include <gtest/gtest.h>
#include <simdjson.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "technique/AppGroupIdentifier.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TemporaryFolder.h"

// The host holds an extension to the phone's rules where the extension's own widgets never
// break them: a test extension whose widgets do.
namespace tests {
namespace {

namespace fs = std::filesystem;

const std::string kHurried = std::string(BROKEN_EXTENSIONS_DIR) + "/Hurried.appex";

// A groups folder holding a suite, so that the host has no missing suite to mention.
const fs::path& groupsWithASuite() {
  static const TemporaryFolder folder("tovel-rules-groups");
  static const bool made = [] {
    foundation::UserDefaults::openOrThrow(tovel::AppGroupIdentifier, folder.path())
        .setInteger(0, "Unused");
    return true;
  }();
  (void)made;
  return folder.path();
}

ProgramRun hostOn(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(),
                   {WIDGETHOST, "--extension", kHurried, "--groups", groupsWithASuite().string()});
  return runProgram(arguments);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) result.push_back(line);
  return result;
}

TEST(PhoneRules, AViewWithoutContainerBackgroundIsWarnedOfFrom17On) {
  for (const char* os : {"16.9", "17.0", "18.0"}) {
    SCOPED_TRACE(os);
    const bool warned = std::string_view(os) >= "17";
    auto json = hostOn({"--os", os, "timeline", "Bare", "--json"});
    ASSERT_EQ(json.exitStatus, 0) << json.standardError;
    EXPECT_EQ(json.standardError, "");
    simdjson::dom::parser parser;
    simdjson::dom::array warnings = parser.parse(json.standardOutput)["warnings"].get_array();
    ASSERT_EQ(warnings.size(), warned ? 3u : 0u);
    for (auto warning : warnings)
      EXPECT_NE(std::string_view(warning).find("no container background"), std::string::npos);

    auto text = hostOn({"--os", os, "timeline", "Bare"});
    ASSERT_EQ(text.exitStatus, 0) << text.standardError;
    auto warningLines = lines(text.standardError);
    EXPECT_EQ(warningLines.size(), warned ? 3u : 0u);
    for (const auto& line : warningLines) EXPECT_TRUE(line.starts_with("warning: ")) << line;

    // The picture is the notice, and the one entry drawn is warned of once.
    TemporaryFolder folder("tovel-notice");
    auto render =
        hostOn({"--os", os, "render", "Bare", "--out", (folder.path() / "b.png").string()});
    ASSERT_EQ(render.exitStatus, 0) << render.standardError;
    EXPECT_EQ(lines(render.standardError).size(), warned ? 1u : 0u) << render.standardError;
  }
  // A widget that declares one is not warned of.
  auto declared = hostOn({"--os", "17.0", "timeline", "Hurried"});
  EXPECT_EQ(declared.standardError, "");
}

std::size_t countStarting(const std::vector<std::string>& all, std::string_view start,
                          std::string_view containing = "") {
  std::size_t count = 0;
  for (const auto& line : all)
    count += line.starts_with(start) && line.find(containing) != std::string::npos;
  return count;
}

// A widget asking to be reloaded a millisecond after each timeline is reloaded every five
// minutes, or every --min-interval; each of its entries gets a picture of its own.
TEST(PhoneRules, SimulatePacesReloadsAndDrawsEveryEntry) {
  TemporaryFolder folder("tovel-paced");
  auto run = hostOn({"--now", "2024-05-01T00:00:00Z", "simulate", "Hurried", "--hours", "1",
                     "--out", folder.path().string()});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  auto output = lines(run.standardOutput);
  // Reloads at 00:00, 00:05, ... 01:00, each of three entries, each reload but the last
  // deferred.
  EXPECT_EQ(countStarting(output, "2024-05-01T", "  texts: "), 13u * 3);
  EXPECT_EQ(countStarting(output,
                          "2024-05-01T00:00:00.001Z  reload deferred to "
                          "2024-05-01T00:05:00.000Z: less than 5 minutes"),
            1u);
  EXPECT_EQ(countStarting(output, "2024-05-01T", "reload deferred"), 12u);
  EXPECT_EQ(output.back(), "reloads 2024-05-01: 13 of 70");
  std::size_t pictures = 0;
  for (const auto& file : fs::directory_iterator(folder.path())) pictures += file.is_regular_file();
  EXPECT_EQ(pictures, 13u * 3);
  EXPECT_TRUE(fs::is_regular_file(folder.path() / "39-Hurried.png"));

  auto sparse = hostOn({"--now", "2024-05-01T00:00:00Z", "simulate", "Hurried", "--hours", "1",
                        "--min-interval", "15"});
  EXPECT_EQ(lines(sparse.standardOutput).back(), "reloads 2024-05-01: 5 of 70");
}

TEST(PhoneRules, SimulateKeepsTheDailyBudget) {
  auto run = hostOn({"--now", "2024-05-01T00:00:00Z", "simulate", "Hurried", "--hours", "48"});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  auto output = lines(run.standardOutput);
  EXPECT_EQ(countStarting(output,
                          "2024-05-01T05:45:00.001Z  reload deferred to "
                          "2024-05-02T00:00:00.000Z: the budget of 70"),
            1u);
  const std::vector<std::string> perDay(output.end() - 3, output.end());
  EXPECT_EQ(perDay, (std::vector<std::string>{"reloads 2024-05-01: 70 of 70",
                                              "reloads 2024-05-02: 70 of 70",
                                              "reloads 2024-05-03: 1 of 70"}));
  for (const char* bad : {"--min-interval=0", "--budget=0", "--budget=-3"}) {
    auto refused = hostOn({"simulate", "Hurried", "--hours", "1", bad});
    EXPECT_EQ(refused.exitStatus, 2) << bad;
  }
}

// The commands that draw a whole set warn of each widget the phone would not show as drawn, on
// standard error and with each picture in their JSON.
TEST(PhoneRules, TheGalleryRecordAndVerifyWarnOfEachPictureTheyDraw) {
  const std::string unbacked = std::string(BROKEN_EXTENSIONS_DIR) + "/Unbacked.appex";
  TemporaryFolder folder("tovel-set-warnings");
  const std::vector<std::vector<std::string>> commands = {
      {"gallery", "--out", (folder.path() / "gallery").string(), "--json"},
      {"record", (folder.path() / "set").string(), "--json"},
      {"verify", (folder.path() / "set").string(), "--json"}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.front());
    std::vector<std::string> arguments = {WIDGETHOST, "--extension", unbacked};
    arguments.insert(arguments.end(), command.begin(), command.end());
    auto run = runProgram(arguments);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    // Once for each OS from 17 on, naming the widget, not once for each picture.
    auto warningLines = lines(run.standardError);
    EXPECT_EQ(countStarting(warningLines, "warning: Bare systemSmall on OS 17.0, the entry of "),
              1u)
        << run.standardError;
    EXPECT_EQ(countStarting(warningLines, "warning: Bare systemSmall on OS 18.0, the entry of "),
              1u)
        << run.standardError;
    EXPECT_EQ(countStarting(warningLines, "warning: "), 2u) << run.standardError;

    simdjson::dom::parser parser;
    simdjson::dom::array pictures = parser.parse(run.standardOutput)["pictures"].get_array();
    // 16, 17 and 18 in full color, 18 accented; the gallery in the light and in the dark.
    EXPECT_EQ(pictures.size(), command.front() == "gallery" ? 8u : 4u);
    for (auto picture : pictures) {
      const std::string_view os = picture["settings"]["os"].get_string();
      simdjson::dom::array warnings = picture["warnings"].get_array();
      ASSERT_EQ(warnings.size(), os == "16.0" ? 0u : 1u) << os;
      for (auto warning : warnings)
        EXPECT_NE(std::string_view(warning).find("no container background"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace tests

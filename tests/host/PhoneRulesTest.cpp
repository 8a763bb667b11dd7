#include <gtest/gtest.h>
#include <simdjson.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TemporaryFolder.h"

// The host holds an extension to the phone's rules where the extension's own widgets never
// break them: a test extension whose widgets do.
namespace tests {
namespace {

namespace fs = std::filesystem;

const std::string kHurried = std::string(BROKEN_EXTENSIONS_DIR) + "/Hurried.appex";

ProgramRun hostOn(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {WIDGETHOST, "--extension", kHurried});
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

}  // namespace
}  // namespace tests

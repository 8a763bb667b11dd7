#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TemporaryFolder.h"

namespace tests {
namespace {

namespace fs = std::filesystem;

// A host whose drawing module is not beside it still answers what draws nothing, and refuses to
// draw with one line, leaving no picture behind.
TEST(DrawingModule, MissingIsAOneLineErrorOfTheCommandsThatDraw) {
  TemporaryFolder folder("drawing-module");
  const fs::path host = folder.path() / "widgethost";
  fs::copy_file(WIDGETHOST, host);
  const std::vector<std::string> common{host.string(), "--extension", EXTENSION_BUNDLE, "--groups",
                                        (folder.path() / "groups").string()};

  auto listed = common;
  listed.emplace_back("widgets");
  EXPECT_EQ(runProgram(listed).exitStatus, 0);

  auto rendered = common;
  const fs::path picture = folder.path() / "picture.png";
  rendered.insert(rendered.end(), {"render", "EmotionResolverWidget", "--out", picture.string()});
  const ProgramRun run = runProgram(rendered);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_TRUE(
      run.standardError.starts_with("widgethost: cannot draw: cannot load the drawing "
                                    "module"))
      << run.standardError;
  EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1);
  EXPECT_FALSE(fs::exists(picture));
}

}  // namespace
}  // namespace tests

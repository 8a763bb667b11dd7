/*
 * Runs the asset generator through the shell and judges it by its exit status, its standard error
 * and the files it leaves. The fixture gives a test its scratch folder, and run() keeps the error
 * output there. Pictures are compared byte for byte with those in the build's asset folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/host/assets/AssetNames.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"

namespace tests {
namespace {

namespace fs = std::filesystem;

class AssetGenerator : public ::testing::Test {
 protected:
  struct Run {
    int status;
    std::string errors;
  };

  // Runs the real generator; `arguments` are already quoted for the shell.
  Run run(const std::string& arguments) const {
    const fs::path errors = scratch_ / "stderr.txt";
    const std::string command =
        "'" TOVEL_ASSET_GENERATOR "' " + arguments + " >/dev/null 2>'" + errors.string() + "'";
    const int raw = std::system(command.c_str());
    // system() gives a wait status, not an exit code. An end other than a normal exit becomes -1,
    // which matches no expected status.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileBytes(errors)};
  }

  TemporaryFolder folder_{"asset-generator"};
  // Initialised from folder_, so it has to stay declared after it.
  const fs::path scratch_ = folder_.path();
};

// Does no escaping, so the path must not contain a single quote.
std::string quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

TEST_F(AssetGenerator, DrawsTheSamePicturesAsTheBuildDid) {
  const fs::path out = scratch_ / "Assets";
  const Run result = run("--font " + quoted(TOVEL_BUNDLED_FONT) + " --out " + quoted(out));
  ASSERT_EQ(result.status, 0) << result.errors;
  for (const ExpectedAsset& asset : expectedAssets()) {
    const std::string file = asset.name + ".png";
    EXPECT_EQ(fileBytes(out / file), fileBytes(fs::path(TOVEL_ASSETS_DIR) / file)) << file;
  }
  // The comparison above looks up expected names alone; walking the folder also finds leftovers
  // such as a temporary file.
  for (const auto& entry : fs::directory_iterator(out))
    EXPECT_EQ(entry.path().extension(), ".png") << "left behind: " << entry.path();
}

TEST_F(AssetGenerator, RefusesWhatItCannotDoWithOneLineAndNoPictures) {
  const fs::path out = scratch_ / "Assets";
  const fs::path aFile = scratch_ / "not-a-folder";
  // The unnamed stream closes at the end of this statement, so the content is written before the
  // generator runs.
  std::ofstream(aFile) << "kept";
  const std::string font = quoted(TOVEL_BUNDLED_FONT);
  struct Case {
    std::string arguments;
    int status;
    std::string reason;
  };
  // Status 2 goes with a malformed command line, 1 with complete arguments whose font or output
  // folder cannot be used.
  const Case cases[] = {
      {"", 2, "--font is missing"},
      {"--font " + font, 2, "--out is missing"},
      {"--out " + quoted(out) + " --font", 2, "--font needs a value"},
      {"--font " + font + " --font " + font + " --out " + quoted(out), 2, "--font given twice"},
      {"--font " + font + " --out " + quoted(out) + " --colour red", 2, "unknown argument"},
      {"--font " + quoted(scratch_ / "missing.otf") + " --out " + quoted(out), 1, "holds no font"},
      {"--font " + quoted(TOVEL_BUNDLED_FONT_LICENCE) + " --out " + quoted(out), 1,
       "holds no font"},
      {"--font " + font + " --out " + quoted(aFile), 1, "not-a-folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Run result = run(c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.errors.rfind("asset_generator: ", 0), 0u) << result.errors;
    // Just the first line is searched, so a reason that comes later fails. Without a line break
    // the whole text counts.
    EXPECT_NE(result.errors.substr(0, result.errors.find('\n')).find(c.reason), std::string::npos)
        << result.errors;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(fileBytes(aFile), "kept");
  }
}

}  // namespace
}  // namespace tests

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/HeadlessChromium.h"
#include "tests/support/ProgramSuite.h"
#include "tests/support/TemporaryFolder.h"

// The host's pages in a real browser: headless Chromium opens the gallery and the screenshot
// report inside a checking page, which notes every picture that did not load and every link
// that leads elsewhere than the text beside it says.
namespace tests {
namespace {

namespace fs = std::filesystem;

const char* const kTechniques = R"([
  {"id": "1", "text": "I am allowed to take up space.", "color": "#CDF1FF",
   "url": "tovel-technique-widget://1?from=widget&size=small"},
  {"id": "2", "text": "When my shoulders tense, then I drop them.", "color": "#CDF1FF",
   "url": "tovel-technique-widget://2"}])";

// Runs once the page under test has loaded with every picture in it (the frame holds up the
// checking page's load): each image must have pixels, and each link must resolve to the place
// its <code class="link"> names.
const char* const kCheckScript = R"(
window.addEventListener('load', () => {
  const doc = document.getElementById('page').contentDocument;
  const problems = [];
  let images = 0, links = 0;
  if (!doc || !doc.body) {
    problems.push('the page could not be read');
  } else {
    for (const image of doc.images) {
      ++images;
      if (!image.complete || image.naturalWidth === 0)
        problems.push('picture not loaded: ' + image.getAttribute('src'));
    }
    for (const link of doc.querySelectorAll('a')) {
      ++links;
      const said = link.parentElement.querySelector('code.link');
      if (!said) { problems.push('a link no text explains: ' + link.getAttribute('href')); continue; }
      const meant = new URL(said.textContent, doc.baseURI).href;
      if (link.href !== meant) problems.push('link to ' + link.href + ' says ' + meant);
    }
  }
  // An onion skin's slider fades the actual picture, laid exactly over the expected one, from
  // nothing to all of it.
  let sliders = 0;
  for (const slider of doc ? doc.querySelectorAll('input.onion') : []) {
    ++sliders;
    const [under, over] = slider.parentElement.querySelectorAll('img');
    const a = under.getBoundingClientRect(), b = over.getBoundingClientRect();
    if (a.left !== b.left || a.top !== b.top || a.width !== b.width || a.height !== b.height)
      problems.push('the actual picture is not laid over the expected one: ' + over.src);
    for (const [value, opacity] of [[0, '0'], [100, '1'], [30, '0.3']]) {
      slider.value = value;
      slider.dispatchEvent(new Event('input'));
      const shown = getComputedStyle(over).opacity;
      if (shown !== opacity) problems.push('slider at ' + value + ' shows ' + shown);
    }
  }
  document.getElementById('result').textContent =
      (problems.length ? 'FAILED ' : 'CHECKED ') + images + ' pictures, ' + links + ' links, ' +
      sliders + ' sliders' + (problems.length ? '\n' + problems.join('\n') : '');
});
)";

std::optional<fs::path> onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin";
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = std::min(folders.find(':', start), folders.size());
    fs::path candidate = fs::path(folders.substr(start, end - start)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

class Browser : public ProgramSuite {
 protected:
  void SetUp() override {
    ProgramSuite::SetUp();
    browser_ = onPath("chromium");
    if (!browser_) GTEST_SKIP() << "no chromium on the PATH";
    timeout_ = onPath("timeout").value_or("/usr/bin/timeout");
    storeTechniques(kTechniques);
  }

  // What the checking page found in `page`: "CHECKED n pictures, m links" or "FAILED ...".
  std::string check(const fs::path& page) {
    const fs::path checker = page.parent_path() / "check.html";
    std::ofstream(checker) << "<!DOCTYPE html><html><body><pre id=\"result\">not run</pre>"
                           << R"(<iframe id="page" src=")" << page.filename().string()
                           << "\"></iframe><script>" << kCheckScript << "</script></body></html>";
    TemporaryFolder profile("chromium-profile");
    std::vector<std::string> command = {timeout_.string(), "120", browser_->string()};
    std::ranges::copy(headlessChromiumFlags(profile.path()), std::back_inserter(command));
    command.emplace_back("--allow-file-access-from-files");
    command.emplace_back("--virtual-time-budget=10000");
    command.emplace_back("--dump-dom");
    command.push_back("file://" + fs::absolute(checker).string());
    auto run = runProgram(command);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    const std::string open = "<pre id=\"result\">";
    auto start = run.standardOutput.find(open);
    if (start == std::string::npos) return "no result in: " + run.standardOutput;
    start += open.size();
    return run.standardOutput.substr(start, run.standardOutput.find("</pre>", start) - start);
  }

  std::optional<fs::path> browser_;
  fs::path timeout_;
};

TEST_F(Browser, TheGalleryShowsEveryPictureAndEachLinkLeadsWhereItSays) {
  const fs::path gallery = groups_ / "gallery";
  auto run = host({"--read-only", "--seed", "3", "gallery", "--out", gallery.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  const std::string found = check(gallery / "index.html");
  EXPECT_TRUE(found.starts_with("CHECKED ")) << found;
  EXPECT_EQ(found.find("CHECKED 0 pictures"), std::string::npos) << found;
}

TEST_F(Browser, TheScreenshotReportShowsExpectedActualAndDiff) {
  const fs::path set = groups_ / "set";
  // A dark tint, so that the accented pictures' white text shows on the tinted picture.
  ASSERT_EQ(host({"record", set.string(), "--tint", "#1F3A6B"}).exitStatus, 0);
  storeTechniques(R"([{"id": "9", "text": "Something else entirely.", "color": "#CDF1FF",
                       "url": "tovel-technique-widget://9"}])");
  ASSERT_EQ(host({"verify", set.string()}).exitStatus, 1);
  const std::string found = check(set / "index.html");
  // Each of the eight pictures of the technique widget differs: expected, actual and diff, and
  // the actual over the expected with its slider.
  EXPECT_TRUE(found.starts_with("CHECKED 40 pictures, 24 links, 8 sliders")) << found;
}

}  // namespace
}  // namespace tests

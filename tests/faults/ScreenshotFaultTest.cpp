/*
 * Records one set of screenshots, then damages a fresh copy of it in a different way for each row
 * of a table and runs verify on the copy. Between recording and verifying, the stored technique
 * changes, so the pictures no longer match. A row holds the tampering, the exit status, a text to
 * find in either output stream and, where files matter, a check of what is left. The user's folder
 * beside the set shows whether verify reached outside its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/faults/FaultSuite.h"
#include "tests/support/FileBytes.h"

// A recorded screenshot folder that someone else has been at: verify reads only what is its
// own to read, writes and deletes only what it wrote, and says what it found.
namespace tests {
namespace {

const char* const kTechniques = R"([{"id": "1", "text": "I am allowed to take up space.",
  "color": "#CDF1FF", "url": "tovel-technique-widget://1"}])";
const char* const kOtherTechniques = R"([{"id": "1", "text": "Something else entirely.",
  "color": "#CDF1FF", "url": "tovel-technique-widget://1"}])";

void write(const fs::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // any program is started.
  std::ofstream(file, std::ios::binary) << bytes;
}

void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = fileBytes(file);
  // Replaces the first occurrence only. If the text is absent, find gives npos and replace throws
  // std::out_of_range, so a manifest with another layout fails the test instead of passing
  // untampered.
  text.replace(text.find(from), from.size(), to);
  write(file, text);
}

struct Tampering {
  const char* name;
  // Prepares the copy of a recorded set in `set`; `outside` is a folder beside it, the user's.
  std::function<void(const fs::path& set, const fs::path& outside)> prepare;
  int exitStatus;
  const char* said;  // in standard error, or in the JSON on standard output when verify ran
  // What must hold afterwards.
  std::function<void(const fs::path& set, const fs::path& outside)> check;
};

class ScreenshotFaults : public FaultSuite {
 protected:
  // verify under a time limit, so that a verify that waits for ever fails instead of hanging.
  ProgramRun verify(const fs::path& set) const {
    // When the limit runs out, timeout exits with 124, which matches no row's expected status.
    return runProgram({"/usr/bin/timeout", "60", WIDGETHOST, "--groups", groups_.string(), "--now",
                       kNow, "verify", set.string(), "--json"});
  }
};

TEST_F(ScreenshotFaults, AFolderSomeoneTamperedWithIsReadWrittenAndClearedOnlyWhereItIsVerifys) {
  const fs::path recorded = groups_ / "recorded";
  storeTechniques(kTechniques);
  ASSERT_EQ(host({"record", recorded.string()}).exitStatus, 0);
  storeTechniques(kOtherTechniques);  // so that verify has differences to write
  const std::string png = "TovelWidgets-systemSmall-18.0-fullColor.png";

  const Tampering cases[] = {
      {"differences is a link to the user's folder",
       [](const fs::path& set, const fs::path& outside) {
         write(outside / "mine-actual.png", "the user's own");
         fs::create_directory_symlink(outside, set / "differences");
       },
       1, "differences is a link",
       [](const fs::path&, const fs::path& outside) {
         EXPECT_EQ(fileBytes(outside / "mine-actual.png"), "the user's own");
         // Counting the entries also catches a file that verify added through the link, which the
         // comparison of bytes would miss.
         EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
       }},
      {"differences holds the user's own files by names verify writes",
       [](const fs::path& set, const fs::path&) {
         fs::create_directory(set / "differences");
         write(set / "differences" / "mine-actual.png", "the user's own");
         write(set / "differences" / "mine-diff.png", "the user's own");
       },
       1, R"("outcome":"differs")",
       [](const fs::path& set, const fs::path&) {
         EXPECT_EQ(fileBytes(set / "differences" / "mine-actual.png"), "the user's own");
         EXPECT_EQ(fileBytes(set / "differences" / "mine-diff.png"), "the user's own");
       }},
      {"the manifest is a FIFO",
       [](const fs::path& set, const fs::path&) {
         fs::remove(set / "manifest.json");
         // Nobody writes to this FIFO, so a plain blocking open for reading would wait until the
         // time limit ends it.
         ASSERT_EQ(::mkfifo((set / "manifest.json").c_str(), 0600), 0);
       },
       1, "manifest.json: it is no regular file", nullptr},
      {"the manifest is a link to a device",
       [](const fs::path& set, const fs::path&) {
         fs::remove(set / "manifest.json");
         // Reading /dev/zero never reaches an end, so a verify that loaded the whole manifest
         // before judging it would not finish.
         fs::create_symlink("/dev/zero", set / "manifest.json");
       },
       1, "manifest.json: it is no regular file", nullptr},
      {"the manifest is larger than any set's",
       [](const fs::path& set, const fs::path&) {
         // One byte over 64 MiB, that is 67108865 bytes. The file grows with zero bytes, so its
         // size has to be what is refused, not its content.
         fs::resize_file(set / "manifest.json", (std::uintmax_t(64) << 20) + 1);
       },
       1, "manifest.json: it is larger than", nullptr},
      {"the manifest names files outside the folder",
       [png](const fs::path& set, const fs::path&) {
         // The pattern stops before the closing quote, which stays in place and keeps the manifest
         // valid JSON. This entry becomes an absolute path; the next one climbs out with "..", and
         // whatever followed "18.0" in its name stays behind it.
         replaceIn(set / "manifest.json", R"("file":")" + png, R"("file":"/etc/passwd)");
         replaceIn(set / "manifest.json", R"("file":"EmotionResolverWidget-systemSmall-18.0)",
                   R"("file":"../secret.png)");
       },
       1, "no file name in the folder",
       [](const fs::path& set, const fs::path&) {
         const std::string page = fileBytes(set / "index.html");
         EXPECT_EQ(page.find("/etc/passwd"), std::string::npos);
         EXPECT_EQ(page.find("../secret.png"), std::string::npos);
       }},
      {"a recorded picture is cut short and another is no PNG",
       [png](const fs::path& set, const fs::path&) {
         // Half the file still starts with a PNG signature, so only reading further shows the
         // damage, while the second file fails from its first byte. Together they make the count
         // of 2.
         fs::resize_file(set / png, fs::file_size(set / png) / 2);
         write(set / "TovelWidgets-systemMedium-18.0-fullColor.png", "no PNG at all");
       },
       1, "\"damaged\":2",
       [](const fs::path& set, const fs::path&) {
         EXPECT_NE(fileBytes(set / "index.html").find("damaged"), std::string::npos);
       }},
  };
  for (const Tampering& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path set = groups_ / "set";
    const fs::path outside = groups_ / "outside";
    // Both folders are built anew for each row, so no tampering carries over. Where differences is
    // a link, remove_all deletes the link and does not follow it.
    fs::remove_all(set);
    fs::remove_all(outside);
    fs::create_directory(outside);
    // Without the recursive option, copy takes only the files directly in the folder, so the set
    // starts without a differences folder and the rows can make their own.
    fs::copy(recorded, set);
    c.prepare(set, outside);
    const ProgramRun run = verify(set);
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.standardError;
    // Both streams are searched because a refusal is told on standard error, while the outcome of
    // a finished comparison is in the JSON on standard output.
    EXPECT_NE((run.standardOutput + run.standardError).find(c.said), std::string::npos)
        << run.standardError << run.standardOutput.substr(0, 300);
    // Rows that only expect a refusal pass nullptr, and calling an empty std::function would
    // throw.
    if (c.check) c.check(set, outside);
  }
}

}  // namespace
}  // namespace tests

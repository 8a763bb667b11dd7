#include <gtest/gtest.h>
#include <simdjson.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include "tests/faults/FaultSuite.h"
#include "tests/support/FileBytes.h"

// The settings suite in a bad state: the programs say so clearly or fall back as documented,
// and what was stored stays exactly as it was.
namespace tests {
namespace {

const std::string kTechniques =
    R"([{"id":"1","text":"Breathe out slowly.","color":"#CDF1FF","url":"tovel-technique-widget://1"}])";

// The number of entries of a `timeline --json` run that must have succeeded, and the texts of
// its first entry.
struct Timeline {
  std::size_t entries = 0;
  std::string firstText;
};

Timeline timelineOf(const ProgramRun& run) {
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  simdjson::dom::parser parser;
  Timeline timeline;
  simdjson::dom::array entries;
  if (parser.parse(run.standardOutput)["entries"].get_array().get(entries)) {
    ADD_FAILURE() << "no entries in: " << run.standardOutput;
    return timeline;
  }
  timeline.entries = entries.size();
  for (auto entry : entries) {
    std::string_view text;
    if (!entry["texts"].at(0).get_string().get(text)) timeline.firstText = std::string(text);
    break;
  }
  return timeline;
}

// A value large enough not to fit in what is left of the small file system.
std::string largeTechniques() {
  std::string text(200 * 1024, 'x');
  return R"([{"id":"9","text":")" + text + R"(","color":"#CDF1FF","url":"u"}])";
}

void fillUp(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  std::string block(4096, '\0');
  while (out.write(block.data(), std::streamsize(block.size()))) {
  }
}

// Reading a suite in WAL mode needs room for its shared-memory file, so while the disk is full
// the suite may be unreadable too: the programs then say so, or show nothing, and the values
// come back whole once there is room.
void expectReadableOrOneLineFailure(const ProgramRun& run, const std::string& value) {
  if (run.exitStatus == 0) {
    EXPECT_EQ(run.standardOutput, value + "\n");
  } else {
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(endsInOneLineFeed(run.standardError)) << run.standardError;
    EXPECT_EQ(run.standardError.find("not a"), std::string::npos)
        << "a sound suite called no database: " << run.standardError;
  }
}

TEST_F(FaultSuite, FullFileSystemFailsTheWriteAndKeepsTheOldValue) {
  if (auto why = mountSmallFileSystem(512)) GTEST_SKIP() << *why;
  storeTechniques(kTechniques);
  storeCounter(4);
  fillUp(groups_ / "filler");

  auto write = defaults({"write", kGroup, kTechniqueData, "-data-file", "-"}, largeTechniques());
  EXPECT_EQ(write.exitStatus, 1);
  EXPECT_TRUE(endsInOneLineFeed(write.standardError)) << write.standardError;
  EXPECT_NE(write.standardError.find("the disk is full"), std::string::npos) << write.standardError;
  expectReadableOrOneLineFailure(defaults({"read", kGroup, kTechniqueData}), kTechniques);
  // The suite's data is whole, so it shows, read-only where it must be.
  auto timeline = timelineOf(host({"timeline", "TovelWidgets", "--json"}));
  EXPECT_EQ(timeline.entries, 1u);
  EXPECT_EQ(timeline.firstText, "Breathe out slowly.");

  fs::remove(groups_ / "filler");
  EXPECT_EQ(integrityOf(suiteFile()), "ok");
  EXPECT_EQ(readValue(kTechniqueData), kTechniques);
  // The counter write of the extension may have failed for want of room; it is not examined.
  auto counter = readValue(kCounter);
  EXPECT_TRUE(counter == "4" || counter == "5") << counter.value_or("none");
  storeTechniques(largeTechniques());
  EXPECT_EQ(readValue(kTechniqueData), largeTechniques());
}

// An import replaces the suite in one transaction: one that does not fit leaves every old value.
TEST_F(FaultSuite, FullFileSystemFailsAnImportAndKeepsTheWholeSuite) {
  if (auto why = mountSmallFileSystem(512)) GTEST_SKIP() << *why;
  storeTechniques(kTechniques);
  storeCounter(4);
  fillUp(groups_ / "filler");

  const std::string plist =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">"
      "<dict><key>Extra</key><string>" +
      std::string(200 * 1024, 'x') + "</string><key>" + kCounter +
      "</key><integer>8</integer></dict></plist>";
  auto imported = defaults({"import", kGroup, "-"}, plist);
  EXPECT_EQ(imported.exitStatus, 1);
  EXPECT_TRUE(endsInOneLineFeed(imported.standardError)) << imported.standardError;
  EXPECT_NE(imported.standardError.find("the disk is full"), std::string::npos)
      << imported.standardError;

  fs::remove(groups_ / "filler");
  EXPECT_EQ(integrityOf(suiteFile()), "ok");
  EXPECT_EQ(readValue(kTechniqueData), kTechniques);
  EXPECT_EQ(readValue(kCounter), "4");
  EXPECT_EQ(readValue("Extra"), std::nullopt);
  EXPECT_EQ(defaults({"import", kGroup, "-"}, plist).exitStatus, 0);
  EXPECT_EQ(readValue(kCounter), "8");
  EXPECT_EQ(readValue(kTechniqueData), std::nullopt);
}

// A read-only folder gives a suite that reads and takes no writes: the technique shows with the
// number its request computed, and the file is not touched.
TEST_F(FaultSuite, ReadOnlyFolderFailsTheWriteAndLeavesTheFileAlone) {
  if (auto why = mountSmallFileSystem(1024)) GTEST_SKIP() << *why;
  storeTechniques(kTechniques);
  storeCounter(4);
  std::string before = fileBytes(suiteFile());
  ASSERT_TRUE(remount("remount,ro"));

  auto write = defaults({"write", kGroup, kCounter, "-int", "7"});
  EXPECT_EQ(write.exitStatus, 1);
  EXPECT_TRUE(endsInOneLineFeed(write.standardError)) << write.standardError;
  auto read = defaults({"read", kGroup, kCounter});
  EXPECT_EQ(read.exitStatus, 0) << read.standardError;
  EXPECT_EQ(read.standardOutput, "4\n");
  auto run = host({"timeline", "TovelWidgets", "--json"});
  auto timeline = timelineOf(run);
  EXPECT_EQ(timeline.entries, 1u);
  EXPECT_EQ(timeline.firstText, "Breathe out slowly.");
  EXPECT_NE(run.standardOutput.find(R"("images":["technique-bg-5"])"), std::string::npos)
      << run.standardOutput;

  ASSERT_TRUE(remount("remount,rw"));
  EXPECT_TRUE(fileBytes(suiteFile()) == before) << "the suite file changed";
  EXPECT_EQ(readValue(kTechniqueData), kTechniques);
  EXPECT_EQ(readValue(kCounter), "4");
}

struct Damage {
  const char* name;
  void (*apply)(const fs::path& file);
};

const Damage kDamages[] = {
    {"truncated to half",
     [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
    {"truncated inside its header", [](const fs::path& file) { fs::resize_file(file, 60); }},
    {"overwritten with junk",
     [](const fs::path& file) {
       auto size = fs::file_size(file);
       std::ofstream out(file, std::ios::binary | std::ios::trunc);
       for (std::uintmax_t i = 0; i < size; ++i) out.put(char((i * 131 + 7) % 251));
     }},
    {"junk after a sound header",
     [](const fs::path& file) {
       std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
       out.seekp(100);
       for (int i = 0; i < 4000; ++i) out.put(char(i * 37));
     }},
};

TEST_F(FaultSuite, DamagedSuiteFileIsNoSuiteAndIsLeftAsItIs) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    fs::remove_all(groupFolder());
    storeTechniques(kTechniques);
    storeCounter(4);
    damage.apply(suiteFile());
    std::string damaged = fileBytes(suiteFile());

    auto timeline = host({"timeline", "TovelWidgets", "--json"});
    EXPECT_EQ(timeline.exitStatus, 0) << timeline.standardError;
    auto read = defaults({"read", kGroup, kTechniqueData});
    auto write = defaults({"write", kGroup, kCounter, "-int", "7"});
    for (const ProgramRun* run : {&read, &write}) {
      EXPECT_EQ(run->exitStatus, 1);
      EXPECT_TRUE(endsInOneLineFeed(run->standardError)) << run->standardError;
    }
    EXPECT_TRUE(fileBytes(suiteFile()) == damaged) << "the damaged file was rewritten";
    EXPECT_FALSE(fs::exists(suiteFile().string() + "-wal") &&
                 fs::file_size(suiteFile().string() + "-wal") > 0);
  }
}

// The host asks for a timeline every three virtual hours; the folder goes away meanwhile. The
// timelines after that have nothing to show, and the host keeps going to the end.
TEST_F(FaultSuite, SuiteFolderRemovedWhileTheHostRunsLeavesTimelinesEmpty) {
  storeTechniques(kTechniques);
  constexpr int kHours = 3 * 6000;
  auto simulation = std::async(std::launch::async, [&] {
    return host({"simulate", "TovelWidgets", "--hours", std::to_string(kHours)});
  });
  // The first timeline has shown the technique once the counter is stored.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!storedBytes(suiteFile(), kCounter) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The extension may be adding SQLite's companion files while the folder goes, which makes one
  // removal find the folder not empty; a few tries settle it.
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::remove_all(groupFolder(), error);
    if (!error) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(error) << error.message();
  auto run = simulation.get();

  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  std::istringstream lines(run.standardOutput);
  int timelines = 0, shown = 0, empty = 0;
  bool emptySeen = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("reloads ")) continue;  // the count per day at the end
    ++timelines;
    if (line.find("texts: Breathe out slowly.") != std::string::npos) {
      ++shown;
      EXPECT_FALSE(emptySeen) << "a technique after the suite was gone: " << line;
    } else if (line.ends_with("no entries")) {
      ++empty;
      emptySeen = true;
    } else {
      ADD_FAILURE() << "unexpected line: " << line;
    }
  }
  EXPECT_EQ(timelines, kHours / 3 + 1);
  EXPECT_GT(shown, 0);
  EXPECT_GT(empty, 0) << "the simulation ended before the folder was removed";
}

}  // namespace
}  // namespace tests

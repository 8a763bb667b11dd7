#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <sstream>
#include <string>

#include "tests/faults/FaultSuite.h"

// The main app rewriting the techniques while the host runs timeline after timeline: every
// timeline shows a whole list as one of the writes left it, the counter steps on without a
// gap, and the last write is what stays stored.
namespace tests {
namespace {

const std::string kListA =
    R"([{"id":"a1","text":"A first.","color":"#CDF1FF","url":"tovel-technique-widget://a1"},)"
    R"({"id":"a2","text":"A second.","color":"#CDF1FF","url":"tovel-technique-widget://a2"}])";
const std::string kListB =
    R"([{"id":"b1","text":"B first.","color":"#CDF1FF","url":"tovel-technique-widget://b1"}])";

TEST_F(FaultSuite, DefaultsWritingWhileTimelinesRunLosesNothing) {
  storeTechniques(kListA);
  std::atomic<bool> done = false;
  auto writer = std::async(std::launch::async, [&] {
    int writes = 0, failures = 0;
    while (!done) {
      auto run = defaults({"write", kGroup, kTechniqueData, "-data-file", "-"},
                          writes % 2 ? kListA : kListB);
      failures += run.exitStatus != 0;
      ++writes;
    }
    // The last write leaves list A.
    auto run = defaults({"write", kGroup, kTechniqueData, "-data-file", "-"}, kListA);
    failures += run.exitStatus != 0;
    return std::pair(writes + 1, failures);
  });

  // A long-lived extension answers a timeline in well under a millisecond and a write takes a
  // process and a disk sync: enough timelines that several writes land among them.
  constexpr int kTimelines = 3000;
  auto run = host({"simulate", "TovelWidgets", "--hours", std::to_string(3 * (kTimelines - 1))});
  done = true;
  auto [writes, failures] = writer.get();

  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(failures, 0);
  EXPECT_GT(writes, 3);
  std::istringstream lines(run.standardOutput);
  int timelines = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("reloads ")) continue;  // the count per day at the end
    SCOPED_TRACE(line);
    std::string image = "images: technique-bg-" + std::to_string(timelines % 9 + 1) + " ";
    EXPECT_NE(line.find(image), std::string::npos);
    bool whole = line.find("texts: A first.") != std::string::npos ||
                 line.find("texts: A second.") != std::string::npos ||
                 line.find("texts: B first.") != std::string::npos;
    EXPECT_TRUE(whole);
    ++timelines;
  }
  EXPECT_EQ(timelines, kTimelines);
  EXPECT_EQ(readValue(kTechniqueData), kListA);
  EXPECT_EQ(readValue(kCounter), std::to_string((kTimelines - 1) % 9 + 1));
}

}  // namespace
}  // namespace tests

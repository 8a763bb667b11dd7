#include <gtest/gtest.h>

#include <future>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/faults/FaultSuite.h"

// Hosts asking for timelines at the same moment: each timeline moves the counter exactly one
// step, so the numbers shown and the counter left account for every request.
namespace tests {
namespace {

const std::string kOne =
    R"([{"id":"1","text":"Breathe out slowly.","color":"#CDF1FF","url":"tovel-technique-widget://1"}])";

TEST_F(FaultSuite, ConcurrentTimelinesLoseNoStepOfTheCounter) {
  storeTechniques(kOne);
  constexpr int kHosts = 8;
  constexpr int kTimelinesEach = 25;  // every three hours over three days, both ends included
  std::vector<std::future<ProgramRun>> runs;
  for (int i = 0; i < kHosts; ++i)
    runs.push_back(std::async(std::launch::async, [&] {
      return host(
          {"simulate", "TovelWidgets", "--hours", std::to_string(3 * (kTimelinesEach - 1))});
    }));
  std::map<int, int> shown;
  const std::regex image("images: technique-bg-([0-9]+) ");
  for (auto& run : runs) {
    ProgramRun result = run.get();
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    std::istringstream lines(result.standardOutput);
    for (std::string line; std::getline(lines, line);) {
      std::smatch match;
      if (std::regex_search(line, match, image)) ++shown[std::stoi(match[1])];
    }
  }
  // Counting on from an absent counter, request k shows (k - 1) rem 9 + 1.
  constexpr int kRequests = kHosts * kTimelinesEach;
  std::map<int, int> expected;
  for (int k = 1; k <= kRequests; ++k) ++expected[(k - 1) % 9 + 1];
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(readValue(kCounter), std::to_string((kRequests - 1) % 9 + 1));
}

}  // namespace
}  // namespace tests

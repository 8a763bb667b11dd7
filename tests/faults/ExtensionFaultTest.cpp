#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <future>
#include <ostream>
#include <random>
#include <string>
#include <thread>

#include "tests/faults/FaultSuite.h"

// The real extension stopped in the middle of a timeline request. It is made to linger there by
// holding the suite's write lock, so its counter write waits on the busy timeout.
namespace tests {
namespace {

using namespace std::chrono_literals;

const std::string kTechniques =
    R"([{"id":"1","text":"Breathe out slowly.","color":"#CDF1FF","url":"tovel-technique-widget://1"}])";

class ExtensionFault : public FaultSuite {
 protected:
  void SetUp() override {
    FaultSuite::SetUp();
    storeTechniques(kTechniques);
    storeCounter(4);
  }

  // Starts a timeline while the suite is locked, and hands back the extension's process once it
  // is waiting inside the request.
  std::future<ProgramRun> timelineStuckInRequest(SuiteWriteLock& lock, pid_t& extension) {
    EXPECT_TRUE(lock.held());
    auto run = std::async(std::launch::async, [this] {
      return host({"timeline", "TovelWidgets"}, {{"WIDGETHOST_TIME_LIMIT", "1"}});
    });
    auto pid = awaitExtension(EXTENSION, 5s);
    EXPECT_TRUE(pid);
    extension = pid.value_or(-1);
    std::this_thread::sleep_for(300ms);
    return run;
  }

  // Nothing stored was lost or half-written, and the next request works and moves the counter.
  void expectSuiteIntactAndHostWorking() {
    EXPECT_EQ(integrityOf(suiteFile()), "ok");
    EXPECT_EQ(readValue(kTechniqueData), kTechniques);
    EXPECT_EQ(readValue(kCounter), "4");
    auto next = host({"timeline", "TovelWidgets"});
    EXPECT_EQ(next.exitStatus, 0) << next.standardError;
    EXPECT_NE(next.standardOutput.find("Breathe out slowly."), std::string::npos);
    EXPECT_EQ(readValue(kCounter), "5");
  }
};

// What stops the extension in the middle of a request, and what the host's one line says.
struct Stop {
  const char* name;
  int signal;
  const char* reason;
};

// Names the case in test listings, where gtest would otherwise print the bytes of its pointers.
void PrintTo(const Stop& stop, std::ostream* out) {
  *out << stop.name;
}

const Stop kStops[] = {
    {"Killed", SIGKILL, "killed by signal 9"},
    {"NeverAnswers", SIGSTOP, "did not answer within 1 s"},
};

class StoppedExtension : public ExtensionFault, public ::testing::WithParamInterface<Stop> {};

TEST_P(StoppedExtension, IsAOneLineErrorAndLeavesNoProcessBehind) {
  SuiteWriteLock lock(suiteFile());
  pid_t extension = -1;
  auto run = timelineStuckInRequest(lock, extension);
  ASSERT_GT(extension, 0);
  ASSERT_EQ(::kill(extension, GetParam().signal), 0);
  auto result = run.get();
  lock.release();

  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(endsInOneLineFeed(result.standardError)) << result.standardError;
  EXPECT_NE(result.standardError.find(GetParam().reason), std::string::npos)
      << result.standardError;
  EXPECT_LT(result.elapsed, 4s);
  EXPECT_TRUE(isGone(extension)) << "the host left its extension behind";
  expectSuiteIntactAndHostWorking();
}

INSTANTIATE_TEST_SUITE_P(Stops, StoppedExtension, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

// Killed at any moment of a run of timelines, inside its counter writes as likely as not: the
// suite stays a sound database holding whole values.
TEST_F(ExtensionFault, KilledAtAnyMomentLeavesWholeValues) {
  std::mt19937 random(20240501);
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    auto run = std::async(std::launch::async, [this] {
      return host({"simulate", "TovelWidgets", "--hours", "30000"});
    });
    auto extension = awaitExtension(EXTENSION, 5s);
    ASSERT_TRUE(extension);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 60'000));
    ::kill(*extension, SIGKILL);
    auto result = run.get();

    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(endsInOneLineFeed(result.standardError)) << result.standardError;
    EXPECT_EQ(integrityOf(suiteFile()), "ok");
    EXPECT_EQ(readValue(kTechniqueData), kTechniques);
    auto counter = readValue(kCounter);
    ASSERT_TRUE(counter);
    int value = std::stoi(*counter);
    EXPECT_TRUE(value >= 1 && value <= 9) << *counter;
  }
}

// A suite locked for longer than the busy timeout: the technique is still shown, and the
// counter write, whose outcome is not examined, leaves the stored counter as it was.
TEST_F(ExtensionFault, SuiteLockedPastTheBusyTimeoutStillShowsTheTechnique) {
  SuiteWriteLock lock(suiteFile());
  ASSERT_TRUE(lock.held());
  auto result = host({"timeline", "TovelWidgets"});
  lock.release();

  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_NE(result.standardOutput.find(": 1 entry\n"), std::string::npos) << result.standardOutput;
  EXPECT_NE(result.standardOutput.find("Breathe out slowly."), std::string::npos);
  EXPECT_EQ(readValue(kCounter), "4");
  EXPECT_EQ(integrityOf(suiteFile()), "ok");
}

}  // namespace
}  // namespace tests

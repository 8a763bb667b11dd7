#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/support/RatioReporter.h"
#include "bench/support/TemporaryGroups.h"
#include "extension/TovelWidgetsBundle.h"
#include "host/extension/ExtensionProcess.h"
#include "platform/widgetkit/HostLoop.h"
#include "platform/widgetkit/WidgetBundle.h"
#include "technique/AppGroupIdentifier.h"

// A timeline request to an extension that has served requests before (its process started, its
// suite connection open) beside its floor: the same request answered in this process, on a
// connection opened before, plus one round trip of the request's and the reply's bytes over a
// socket to another process.
namespace {

namespace fs = std::filesystem;

const char* const kTechniques = R"([
  {"id":"1","text":"I am allowed to take up space.","color":"#CDF1FF","url":"tovel-technique-widget://1"},
  {"id":"2","text":"When my shoulders tense, then I drop them.","color":"#CDF1FF","url":"tovel-technique-widget://2"}])";
const std::string kRequest =
    R"({"request":"timeline","kind":"TovelWidgets","family":"systemSmall","now":null})";

// A groups folder with the techniques stored, named by APP_GROUPS_DIR for the in-process
// answers; removed when the benchmark ends.
struct Suite {
  bench::TemporaryGroups stored{"warm", kTechniques};
  const fs::path& groups = stored.folder();

  Suite() { ::setenv("APP_GROUPS_DIR", groups.c_str(), 1); }
};

Suite& suite() {
  static Suite instance;
  return instance;
}

std::string answerInProcess() {
  return widgetkit::hostLoop::answer(
      kRequest, [] { return widgetkit::configurations(tovel::TovelWidgetsBundle().body()); });
}

void WarmExtensionTimeline(benchmark::State& state) {
  host::ExtensionLaunch launch;
  launch.executable = EXTENSION;
  launch.groupsDirectory = suite().groups;
  launch.timeLimit = std::chrono::seconds(10);
  host::ExtensionProcess process(launch);
  process.exchange(kRequest);
  for (auto _ : state) benchmark::DoNotOptimize(process.exchange(kRequest).reply.data());
  process.finish();
}
BENCHMARK(WarmExtensionTimeline)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A process at the other end of a socket pair that answers every line with `replySize` bytes.
struct Echo {
  int socket = -1;
  pid_t pid = -1;

  explicit Echo(std::size_t replySize) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
      throw std::runtime_error("no socket pair");
    pid = ::fork();
    if (pid == 0) {
      ::close(ends[0]);
      std::string reply(replySize - 1, 'x');
      reply += '\n';
      char buffer[65536];
      ssize_t got;
      while ((got = ::read(ends[1], buffer, sizeof buffer)) > 0)
        if (buffer[got - 1] == '\n' && ::write(ends[1], reply.data(), reply.size()) < 0) break;
      ::_exit(0);
    }
    ::close(ends[1]);
    socket = ends[0];
  }
  ~Echo() {
    ::close(socket);
    ::waitpid(pid, nullptr, 0);
  }
  void roundTrip(const std::string& line, std::string& buffer, std::size_t replySize) const {
    if (::write(socket, line.data(), line.size()) != ssize_t(line.size()))
      throw std::runtime_error("socket write failed");
    std::size_t received = 0;
    while (received < replySize) {
      ssize_t got = ::read(socket, buffer.data(), buffer.size());
      if (got <= 0) throw std::runtime_error("socket read failed");
      received += std::size_t(got);
    }
  }
};

void WarmRequestFloor(benchmark::State& state) {
  suite();
  const std::size_t replySize = answerInProcess().size() + 1;
  const Echo echo(replySize);
  const std::string line = kRequest + "\n";
  std::string buffer(65536, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(answerInProcess().data());
    echo.roundTrip(line, buffer, replySize);
  }
}
BENCHMARK(WarmRequestFloor)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runBeside(argc, argv, [](const bench::MeasuredTimes& times) {
    if (auto ratio = times.ratio("WarmExtensionTimeline", "WarmRequestFloor"))
      std::printf("warm request / floor: %.2f real (target at most 1.5)\n", ratio->real);
  });
}

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "host/ExtensionClient.h"
#include "host/ExtensionProcess.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/UserDefaults.h"
#include "technique/AppGroupIdentifier.h"

extern char** environ;

// The whole round trip of `widgethost timeline TovelWidgets --json` (the host starts, starts
// the extension, asks for one timeline, prints it and exits) beside the floor of starting a
// program linked like the host, and the extension's peak memory during such a request.
namespace {

namespace fs = std::filesystem;

const char* const kTechniques = R"([
  {"id":"1","text":"I am allowed to take up space.","color":"#CDF1FF","url":"tovel-technique-widget://1"},
  {"id":"2","text":"When my shoulders tense, then I drop them.","color":"#CDF1FF","url":"tovel-technique-widget://2"},
  {"id":"3","text":"If I notice signs of anger, then I take a deep breath.","color":"#CDF1FF","url":"tovel-technique-widget://3"}])";

// A groups folder with the techniques stored, removed when the benchmark ends.
struct Suite {
  fs::path groups;

  Suite() {
    std::string pattern = (fs::temp_directory_path() / "bench-host-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    groups = pattern;
    auto suite = foundation::UserDefaults::open(tovel::AppGroupIdentifier, groups);
    if (!suite) throw std::runtime_error("no suite");
    suite->setData(foundation::Data(std::string_view(kTechniques)), "TechniqueData");
  }
  ~Suite() { fs::remove_all(groups); }
};

Suite& suite() {
  static Suite instance;
  return instance;
}

// Runs the program to its end with its output thrown away; false when it failed.
bool run(std::vector<std::string> arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

void timeline(benchmark::State& state, const char* kind) {
  const std::vector<std::string> command{WIDGETHOST, "--groups", suite().groups.string(),
                                         "timeline", kind,       "--json"};
  for (auto _ : state)
    if (!run(command)) state.SkipWithError("widgethost failed");
}

void WidgetHostTimeline(benchmark::State& state) {
  timeline(state, "TovelWidgets");
}
BENCHMARK(WidgetHostTimeline)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same trip without the shared suite: what the host, the extension and the connection
// cost apart from the store's reads, write and disk syncs.
void WidgetHostTimelineWithoutSuite(benchmark::State& state) {
  timeline(state, "EmotionResolverWidget");
}
BENCHMARK(WidgetHostTimelineWithoutSuite)->UseRealTime()->Unit(benchmark::kMillisecond);

void ProgramStartFloor(benchmark::State& state) {
  for (auto _ : state)
    if (!run({START_FLOOR})) state.SkipWithError("the floor program failed");
}
BENCHMARK(ProgramStartFloor)->UseRealTime()->Unit(benchmark::kMillisecond);

// The extension driven directly through the host's connection, for its peak resident memory.
void ExtensionTimelinePeakMemory(benchmark::State& state) {
  host::ExtensionLaunch launch{
      EXTENSION, {18, 0, 0}, suite().groups, std::chrono::seconds(10), std::nullopt};
  long peak = 0;
  for (auto _ : state) {
    host::ExtensionProcess process(launch);
    host::ExtensionClient client(process);
    client.widgets();
    client.entries(host::EntryRequest::timeline, "TovelWidgets",
                   widgetkit::WidgetFamily::systemSmall, std::nullopt);
    peak = std::max(peak, process.finish().peakResidentKilobytes);
  }
  state.counters["extensionPeakKiB"] = double(peak);
}
BENCHMARK(ExtensionTimelinePeakMemory)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runBeside(argc, argv, [](const bench::MeasuredTimes& times) {
    for (const char* trip : {"WidgetHostTimeline", "WidgetHostTimelineWithoutSuite"})
      if (auto ratio = times.ratio(trip, "ProgramStartFloor"))
        std::printf("%s / floor: %.2f (target at most 2)\n", trip, ratio->real);
  });
}

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/QuietRun.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/TemporaryGroups.h"
#include "bench/technique/BenchSuite.h"
#include "technique/AppGroupIdentifier.h"

// The whole round trip of `widgethost timeline TovelWidgets --json` with 20 techniques stored
// (the host starts, starts the extension, asks for one timeline, prints it and exits) beside its
// physical floor (a statically linked program starting a second that runs the trip's SQLite
// statements and nothing else). The processes' peak memory is bench/host/PeakMemory.cpp's.
namespace {

namespace fs = std::filesystem;

// As many techniques as a user who keeps a few for every part of the day.
constexpr int kTechniqueCount = 20;

// The techniques' groups folder, removed when the benchmark ends.
const fs::path& groups() {
  static const bench::TemporaryGroups instance("host",
                                               tovel::bench::techniqueList(kTechniqueCount));
  return instance.folder();
}

void timeline(benchmark::State& state, const char* kind) {
  const std::vector<std::string> command{WIDGETHOST, "--groups", groups().string(),
                                         "timeline", kind,       "--json"};
  for (auto _ : state)
    if (!bench::runQuietly(command)) state.SkipWithError("widgethost failed");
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

void PhysicalFloor(benchmark::State& state) {
  const std::string file =
      (groups() / std::string(tovel::AppGroupIdentifier) / "defaults.sqlite3").string();
  for (auto _ : state)
    if (!bench::runQuietly({FLOOR_PARENT, FLOOR_SQLITE, file}))
      state.SkipWithError("the floor failed");
}
BENCHMARK(PhysicalFloor)->UseRealTime()->Unit(benchmark::kMillisecond);

// Without the suite, the floor is the two programs alone.
void PhysicalFloorWithoutSuite(benchmark::State& state) {
  for (auto _ : state)
    if (!bench::runQuietly({FLOOR_PARENT, FLOOR_PARENT})) state.SkipWithError("the floor failed");
}
BENCHMARK(PhysicalFloorWithoutSuite)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runBeside(argc, argv, [](const bench::MeasuredTimes& times) {
    if (auto ratio = times.ratio("WidgetHostTimeline", "PhysicalFloor"))
      std::printf("WidgetHostTimeline / floor: %.2f (target at most 1.5)\n", ratio->real);
    if (auto ratio = times.ratio("WidgetHostTimelineWithoutSuite", "PhysicalFloorWithoutSuite"))
      std::printf("WidgetHostTimelineWithoutSuite / floor: %.2f\n", ratio->real);
  });
}

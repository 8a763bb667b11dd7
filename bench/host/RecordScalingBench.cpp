#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/QuietRun.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/TemporaryGroups.h"
#include "bench/technique/BenchSuite.h"

// `widgethost record --devices all` (80 pictures: every widget and family on OS 16, 17 and 18,
// full color and accented, on the five devices) on 1, 2, 4 and 6 of the cores this benchmark
// may use, each against itself on one core: the speed-up, and the CPU each picture takes
// (host and extensions together) at each count, which stays flat where nothing contends.
namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 80;

const fs::path& groups() {
  static const bench::TemporaryGroups instance("record-scaling", tovel::bench::techniqueList(3));
  return instance.folder();
}

// The first `count` of the cores this process may run on; none when it has fewer.
std::optional<cpu_set_t> firstCores(int count) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return std::nullopt;
  cpu_set_t chosen;
  CPU_ZERO(&chosen);
  for (int core = 0, taken = 0; core < CPU_SETSIZE && taken < count; ++core)
    if (CPU_ISSET(core, &allowed)) CPU_SET(core, &chosen), ++taken;
  if (CPU_COUNT(&chosen) < count) return std::nullopt;
  return chosen;
}

double childrenCPUSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void RecordOnCores(benchmark::State& state) {
  const int cores = int(state.range(0));
  cpu_set_t allowed;
  ::sched_getaffinity(0, sizeof allowed, &allowed);
  const std::optional<cpu_set_t> chosen = firstCores(cores);
  if (!chosen) return state.SkipWithError("fewer cores than that");
  // The children inherit the affinity of the thread that starts them.
  ::sched_setaffinity(0, sizeof *chosen, &*chosen);
  const std::vector<std::string> command{
      WIDGETHOST,  "--groups", groups().string(),          "record",
      "--devices", "all",      (groups() / "set").string()};
  const double cpuBefore = childrenCPUSeconds();
  for (auto _ : state)
    if (!bench::runQuietly(command)) state.SkipWithError("widgethost failed");
  ::sched_setaffinity(0, sizeof allowed, &allowed);
  state.counters["cpu_ms_per_picture"] =
      (childrenCPUSeconds() - cpuBefore) * 1e3 / double(state.iterations() * kPictures);
}
BENCHMARK(RecordOnCores)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(6)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runBeside(argc, argv, [](const bench::MeasuredTimes& times) {
    for (const char* cores : {"2", "4", "6"})
      if (auto ratio = times.ratio("RecordOnCores/1", std::string("RecordOnCores/") + cores))
        std::printf("record of %d pictures, one core / %s cores: %.2f%s\n", kPictures, cores,
                    ratio->real, std::string(cores) == "6" ? " (target at least 5)" : "");
  });
}

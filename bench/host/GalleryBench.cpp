#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/QuietRun.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/TemporaryGroups.h"

// The whole `widgethost gallery` (three extension processes, 16 pictures drawn side by
// side and written) beside its floor, one `widgethost render` of a medium widget: the same
// start, one process, one picture.
namespace {

namespace fs = std::filesystem;

const char* const kTechniques = R"([
  {"id":"1","text":"I am allowed to take up space.","color":"#CDF1FF","url":"tovel-technique-widget://1"},
  {"id":"2","text":"When my shoulders tense, then I drop them.","color":"#CDF1FF","url":"tovel-technique-widget://2"}])";

// The techniques' groups folder, which also takes the pictures; it goes when the benchmark ends.
struct Workspace {
  bench::TemporaryGroups groups{"gallery", kTechniques};

  fs::path groupsFolder() const { return groups.folder(); }
  fs::path picture(const std::string& name) const { return groups.folder() / name; }
};

Workspace& workspace() {
  static Workspace instance;
  return instance;
}

void runEach(benchmark::State& state, const std::vector<std::string>& command) {
  for (auto _ : state)
    if (!bench::runQuietly(command)) state.SkipWithError("widgethost failed");
}

void WidgetHostGallery(benchmark::State& state) {
  runEach(state, {WIDGETHOST, "--groups", workspace().groupsFolder().string(), "gallery", "--out",
                  workspace().picture("gallery").string()});
}
BENCHMARK(WidgetHostGallery)->UseRealTime()->Unit(benchmark::kMillisecond);

void WidgetHostRenderMedium(benchmark::State& state) {
  runEach(state,
          {WIDGETHOST, "--groups", workspace().groupsFolder().string(), "render", "TovelWidgets",
           "--family", "medium", "--out", workspace().picture("medium.png").string()});
}
BENCHMARK(WidgetHostRenderMedium)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runBeside(argc, argv, [](const bench::MeasuredTimes& times) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int coreCount = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 0;
    if (auto ratio = times.ratio("WidgetHostGallery", "WidgetHostRenderMedium"))
      std::printf(
          "gallery of 16 / one medium render: %.2f (target at most 3 on 4 or more cores; "
          "%d here)\n",
          ratio->real, coreCount);
  });
}

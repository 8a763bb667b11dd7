#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/QuietRun.h"
#include "bench/support/RatioReporter.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/UserDefaults.h"
#include "technique/AppGroupIdentifier.h"

// The whole `widgethost gallery` (three extension processes, 16 pictures drawn side by
// side and written) beside its floor, one `widgethost render` of a medium widget: the same
// start, one process, one picture.
namespace {

namespace fs = std::filesystem;

const char* const kTechniques = R"([
  {"id":"1","text":"I am allowed to take up space.","color":"#CDF1FF","url":"tovel-technique-widget://1"},
  {"id":"2","text":"When my shoulders tense, then I drop them.","color":"#CDF1FF","url":"tovel-technique-widget://2"}])";

// A groups folder with the techniques stored, and a folder for the pictures; both go when the
// benchmark ends.
struct Workspace {
  fs::path root;

  Workspace() {
    std::string pattern = (fs::temp_directory_path() / "bench-gallery-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    root = pattern;
    auto suite = foundation::UserDefaults::open(tovel::AppGroupIdentifier, groups());
    if (!suite) throw std::runtime_error("no suite");
    suite->setData(foundation::Data(std::string_view(kTechniques)), "TechniqueData");
  }
  ~Workspace() { fs::remove_all(root); }

  fs::path groups() const { return root / "groups"; }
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
  runEach(state, {WIDGETHOST, "--groups", workspace().groups().string(), "gallery", "--out",
                  (workspace().root / "gallery").string()});
}
BENCHMARK(WidgetHostGallery)->UseRealTime()->Unit(benchmark::kMillisecond);

void WidgetHostRenderMedium(benchmark::State& state) {
  runEach(state, {WIDGETHOST, "--groups", workspace().groups().string(), "render", "TovelWidgets",
                  "--family", "medium", "--out", (workspace().root / "medium.png").string()});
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

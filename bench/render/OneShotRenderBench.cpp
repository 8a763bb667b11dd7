#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/QuietRun.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/TemporaryGroups.h"

// One `widgethost render` of the medium mantra widget as a whole process (the host starts, asks
// its extension for the timeline, draws the first entry and writes it) beside its floor: a plain
// C program that draws the same picture with Cairo, Pango and libpng, with the same fonts and the
// same compression, as one process. The host keeps the bundle's images decoded between runs;
// the floor decodes its background as any one-shot program must.
namespace {

namespace fs = std::filesystem;

constexpr const char* kText = "When I notice my shoulders rising, then I drop them.";

const fs::path& groups() {
  static const bench::TemporaryGroups instance(
      "one-shot", std::string(R"([{"id":"1","text":")") + kText +
                      R"(","color":"#CDF1FF","url":"tovel-technique-widget://1"}])");
  return instance.folder();
}

fs::path output(const char* name) {
  return fs::temp_directory_path() / name;
}

void runEach(benchmark::State& state, const std::vector<std::string>& command) {
  for (auto _ : state)
    if (!bench::runQuietly(command)) state.SkipWithError("the program failed");
  state.counters["png_bytes"] = double(fs::file_size(command.back()));
}

void WidgetHostRender(benchmark::State& state) {
  runEach(state, {WIDGETHOST, "--groups", groups().string(), "render", "TovelWidgets", "--family",
                  "medium", "--out", output("one-shot-widgethost.png").string()});
}
BENCHMARK(WidgetHostRender)->UseRealTime()->Unit(benchmark::kMillisecond);

void PlainCProgram(benchmark::State& state) {
  const fs::path assets = fs::path(APPEX) / "Assets";
  runEach(state,
          {PLAIN_RENDER, (assets / "technique-bg-1-L.png").string(),
           (assets / "Inter-Medium.otf").string(), kText, output("one-shot-plain.png").string()});
}
BENCHMARK(PlainCProgram)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runBeside(argc, argv, [](const bench::MeasuredTimes& times) {
    if (auto ratio = times.ratio("WidgetHostRender", "PlainCProgram"))
      std::printf("one-shot render / plain C program: %.2f of wall time (target at most 0.5)\n",
                  ratio->real);
  });
}

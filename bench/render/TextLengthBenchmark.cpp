// A technique of 100,000 characters against its floor, one of 100 characters: the medium widget
// at @3x drawn whole and written as a PNG, each the same way. Only the part of a text that can
// show is laid out, so the long one should cost at most 1.2 times the short one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "bench/support/RatioReporter.h"
#include "host/render_engine/Renderer.h"
#include "samples/SampleAssets.h"
#include "samples/WidgetViews.h"

namespace {

using namespace host::render;
using namespace host::render::engine;

constexpr int kPictureIndex = 7;
constexpr const char* kPicture = "technique-bg-7-L";  // its picture in the medium family

const samples::SampleAssets& assets() {
  static const samples::SampleAssets made({{kPicture, 1092, 510}});
  return made;
}

std::string textOf(std::size_t length) {
  const std::string sentence = "When I notice my shoulders rising, I drop them and breathe out. ";
  std::string text;
  while (text.size() < length) text += sentence;
  text.resize(length);
  return text;
}

void renderText(benchmark::State& state, std::size_t length) {
  constexpr auto kFamily = widgetkit::WidgetFamily::systemMedium;
  const RenderRequest request =
      samples::request(samples::techniqueView(textOf(length), kPictureIndex, kFamily, "18.0"),
                       kFamily, assets().directory(), "18.0", "430x932");
  const auto file = std::filesystem::temp_directory_path() /
                    ("text-length-benchmark-" + std::to_string(length) + ".png");
  RenderResult result;
  for (auto _ : state) benchmark::DoNotOptimize(result = renderPNG(request, file));
  state.counters["lines"] = double(result.texts.at(0).lines.size());
}

void hundredThousandCharacters(benchmark::State& state) {
  renderText(state, 100'000);
}

void hundredCharacters(benchmark::State& state) {
  renderText(state, 100);
}

BENCHMARK(hundredThousandCharacters)->Unit(benchmark::kMillisecond);
BENCHMARK(hundredCharacters)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runBeside(argc, argv, [](const bench::MeasuredTimes& times) {
    if (auto ratio = times.ratio("hundredThousandCharacters", "hundredCharacters"))
      std::cout << "100,000 characters / 100 characters: " << ratio->cpu << " of CPU time, "
                << ratio->real << " of wall time (target at most 1.2)\n";
  });
}

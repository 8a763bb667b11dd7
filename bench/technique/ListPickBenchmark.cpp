// The store's pick of one technique from a long list, beside a bare validation of the same list
// with the same parser: simdjson's DOM parser reading the text whole, as one request would, into
// a parser of its own. The pick checks every record, as the rules require, reading the list a
// window at a time, and decodes the one picked; the floor checks only that the text is JSON.
// A second floor keeps its parser from one iteration to the next, as no request can without
// holding many times the list's size: it shows what the parse alone costs once its memory is
// faulted in.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/support/RatioReporter.h"
#include "bench/technique/BenchSuite.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/JSONArrayDecoder.h"
#include "platform/foundation/SystemRandom.h"
#include "technique/WidgetTechnique.h"

namespace {

constexpr int kSizes[] = {1000, 100000};
// The size the time goal is set at.
constexpr int kGoalSize = 100000;

// The list as the suite lends it, with the read-ahead the whole parse needs past its end.
const foundation::Data& list(int count) {
  static std::map<int, foundation::Data> lists;
  auto [at, added] = lists.try_emplace(count);
  if (added) at->second = foundation::Data(tovel::bench::techniqueList(count));
  return at->second;
}

void PickInWindows(benchmark::State& state) {
  const foundation::Data& data = list(int(state.range(0)));
  for (auto _ : state) {
    foundation::JSONArrayDecoder<tovel::WidgetTechnique> techniques(data.view());
    auto picked = techniques.item(foundation::systemRandom::uniformIndex(techniques.count()));
    benchmark::DoNotOptimize(picked.text.data());
  }
}

void ValidateWhole(benchmark::State& state) {
  const foundation::Data& data = list(int(state.range(0)));
  for (auto _ : state) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    benchmark::DoNotOptimize(parser.parse(data.bytes(), data.size(), false).get(root));
  }
}

void ValidateWholeWithAKeptParser(benchmark::State& state) {
  const foundation::Data& data = list(int(state.range(0)));
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    benchmark::DoNotOptimize(parser.parse(data.bytes(), data.size(), false).get(root));
  }
}

void withSizes(benchmark::internal::Benchmark* benchmark) {
  for (int size : kSizes) benchmark->Arg(size);
}

BENCHMARK(PickInWindows)->Apply(withSizes);
BENCHMARK(ValidateWhole)->Apply(withSizes);
BENCHMARK(ValidateWholeWithAKeptParser)->Apply(withSizes);

}  // namespace

int main(int argc, char** argv) {
  return bench::runBeside(argc, argv, [](const bench::MeasuredTimes& times) {
    for (int size : kSizes) {
      const std::string arg = "/" + std::to_string(size);
      auto whole = times.ratio("PickInWindows" + arg, "ValidateWhole" + arg);
      auto kept = times.ratio("PickInWindows" + arg, "ValidateWholeWithAKeptParser" + arg);
      if (!whole || !kept) continue;
      std::printf(
          "ratio pick/validation at %d techniques: %.3f CPU, %.3f real%s; against a kept "
          "parser %.3f CPU\n",
          size, whole->cpu, whole->real, size == kGoalSize ? " (target at most 1.5)" : "",
          kept->cpu);
    }
  });
}

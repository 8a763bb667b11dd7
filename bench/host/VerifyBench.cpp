#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/QuietRun.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/TemporaryGroups.h"

// `widgethost verify` of a recorded set whose manifest also names many pictures the set no
// longer draws, beside its floor, the same verify of the set alone: what the extra rows cost,
// each. A verify that stays linear in its manifest costs the same per row at 10,000 rows as at
// 100,000.
namespace {

namespace fs = std::filesystem;

const char* const kTechniques = R"([
  {"id":"1","text":"I am allowed to take up space.","color":"#CDF1FF","url":"tovel-technique-widget://1"}])";
constexpr int kFewRows = 10'000;
constexpr int kManyRows = 100'000;

std::string fileText(const fs::path& file) {
  std::ifstream stream(file);
  std::stringstream text;
  text << stream.rdbuf();
  return text.str();
}

// The techniques' groups folder, and in it a set recorded from the suite and copies of the set
// whose manifests name so many gone pictures more; all go when the benchmark ends.
struct Workspace {
  bench::TemporaryGroups groups{"verify", kTechniques};

  Workspace() {
    if (!bench::runQuietly(
            {WIDGETHOST, "--groups", groups.folder().string(), "record", set(0).string()}))
      throw std::runtime_error("record failed");
    for (int rows : {kFewRows, kManyRows}) withGoneRows(rows);
  }

  fs::path set(int goneRows) const { return groups.folder() / ("set-" + std::to_string(goneRows)); }

  // A copy of the set whose manifest has `rows` more pictures, each of a widget gone since.
  void withGoneRows(int rows) const {
    fs::copy(set(0), set(rows));
    std::string manifest = fileText(set(0) / "manifest.json");
    const std::size_t first = manifest.find("\n    {");
    const std::size_t end = manifest.find('\n', first + 1);
    const std::string row = manifest.substr(first, end - first);
    std::string extra;
    for (int i = 0; i < rows; ++i) {
      std::string gone = row;
      for (std::size_t at = gone.find("EmotionResolverWidget"); at != std::string::npos;
           at = gone.find("EmotionResolverWidget", at))
        gone.replace(at, 21, "GoneWidget" + std::to_string(i));
      extra += gone;
    }
    manifest.insert(first, extra);
    std::ofstream(set(rows) / "manifest.json") << manifest;
  }
};

Workspace& workspace() {
  static Workspace instance;
  return instance;
}

// verify fails a set with gone pictures: exit 1 is its answer, any other a failure.
void verifyEach(benchmark::State& state, int goneRows) {
  const std::string command = std::string(WIDGETHOST) + " --groups '" +
                              workspace().groups.folder().string() + "' verify '" +
                              workspace().set(goneRows).string() + "'; [ $? -le 1 ]";
  for (auto _ : state)
    if (!bench::runQuietly({"/bin/sh", "-c", command})) state.SkipWithError("verify failed");
}

void VerifyWithGoneRows(benchmark::State& state) {
  verifyEach(state, int(state.range(0)));
}
BENCHMARK(VerifyWithGoneRows)
    ->Arg(kFewRows)
    ->Arg(kManyRows)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void VerifyOfTheSetAlone(benchmark::State& state) {
  verifyEach(state, 0);
}
BENCHMARK(VerifyOfTheSetAlone)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runBeside(argc, argv, [](const bench::MeasuredTimes& times) {
    const auto floor = times.of("VerifyOfTheSetAlone");
    const auto few = times.of("VerifyWithGoneRows/" + std::to_string(kFewRows));
    const auto many = times.of("VerifyWithGoneRows/" + std::to_string(kManyRows));
    if (!floor || !few || !many) return;
    const double perRowFew = (few->real - floor->real) / kFewRows;
    const double perRowMany = (many->real - floor->real) / kManyRows;
    std::printf(
        "each gone row at %d rows / at %d rows: %.2f (target about 1: linear in the manifest)\n",
        kManyRows, kFewRows, perRowMany / perRowFew);
  });
}

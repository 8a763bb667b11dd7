/*
 * Collects benchmark times while the console table prints, then turns them into ratios. runBeside
 * runs the benchmarks through a RatioReporter, which fills a MeasuredTimes by name, and hands that
 * to the caller's function once all have run.
 */
#include "bench/support/RatioReporter.h"

namespace bench {

std::optional<Times> MeasuredTimes::of(const std::string& name) const {
  auto found = times_.find(name);
  if (found == times_.end()) return std::nullopt;
  return found->second;
}

std::optional<Times> MeasuredTimes::ratio(const std::string& measure,
                                          const std::string& floor) const {
  auto top = of(measure);
  auto bottom = of(floor);
  // A floor of zero would make the division meaningless, so it gives no ratio.
  if (!top || !bottom || bottom->cpu <= 0 || bottom->real <= 0) return std::nullopt;
  return Times{top->cpu / bottom->cpu, top->real / bottom->real};
}

// Prints the runs as usual and keeps their times. Repetitions report their runs before their
// aggregates, so a median replaces the single runs of its name.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // Skips runs without iterations and aggregates such as the mean and deviation.
      if ((run.run_type != Run::RT_Iteration || run.iterations == 0) && !median) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      // Adjusted times are in the benchmark's registered unit, so a measure and its floor must
      // share one.
      measured.times_[name] = {run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
    }
  }

  MeasuredTimes measured;
};

int runBeside(int argc, char** argv, const std::function<void(const MeasuredTimes&)>& printRatios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  printRatios(reporter.measured);
  return 0;
}

}  // namespace bench

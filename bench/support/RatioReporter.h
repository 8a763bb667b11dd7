#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// A run's time per iteration, in CPU and in real (wall) time.
struct Times {
  double cpu = 0;
  double real = 0;
};

// Each run's times by name ("Function" or "Function/arg"): the median where repetitions ran,
// else the run itself. Every benchmark here sets its measure beside a floor measured in the same
// binary, and prints the ratio from these.
class MeasuredTimes {
 public:
  std::optional<Times> of(const std::string& name) const;
  // `measure` over `floor` in CPU and real time; none when either did not run.
  std::optional<Times> ratio(const std::string& measure, const std::string& floor) const;

 private:
  friend class RatioReporter;
  std::map<std::string, Times> times_;
};

// Runs the binary's benchmarks with the usual console table, then hands `printRatios` the
// measured times. The whole of a benchmark binary's main.
int runBeside(int argc, char** argv, const std::function<void(const MeasuredTimes&)>& printRatios);

}  // namespace bench

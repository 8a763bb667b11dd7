// The peak resident memory of a process that answers one technique timeline with 1,000 stored
// techniques. The suite is prepared by a first process so that the measured one does nothing
// but the timeline.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/technique/BenchSuite.h"
#include "technique/Provider.h"

extern char** environ;

namespace {

constexpr int kTechniques = 1000;
constexpr long kBudgetKiB = 8 * 1024;

long peakKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int answerOneTimeline() {
  std::size_t entries = 0;
  tovel::Provider().getTimeline({}, [&](const widgetkit::Timeline<tovel::SimpleEntry>& timeline) {
    entries = timeline.entries.size();
  });
  long peak = peakKiB();
  std::printf(
      "peak resident memory of one timeline with %d techniques: %ld KiB (%s %ld KiB), %zu entry\n",
      kTechniques, peak, peak < kBudgetKiB ? "under" : "OVER", kBudgetKiB, entries);
  return entries == 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--answer") == 0) return answerOneTimeline();
  tovel::bench::BenchSuite suite(kTechniques);
  char answer[] = "--answer";
  char* childArgv[] = {argv[0], answer, nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, childArgv, environ) != 0) return 1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

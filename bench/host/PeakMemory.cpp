// The peak resident memory of the two processes, each read from the process's own account: the
// extension answering a timeline with 1,000 stored techniques (its VmHWM, read while it waits
// for the next request) and the host drawing the whole gallery (through a small launcher, so
// that no bigger parent's peak is counted in). Exit status 1 when either is over its budget.
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/technique/BenchSuite.h"
#include "host/extension/ExtensionClient.h"
#include "host/extension/ExtensionProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr long kExtensionBudgetKiB = 8 * 1024;
constexpr long kHostBudgetKiB = 64 * 1024;

std::string firstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The one child this process has: the extension.
long childPeakKiB() {
  const std::string children =
      firstLine("/proc/self/task/" + std::to_string(::getpid()) + "/children");
  std::ifstream status("/proc/" + children.substr(0, children.find(' ')) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return -1;
}

long extensionPeakKiB(const fs::path& groups) {
  host::ExtensionLaunch launch;
  launch.executable = EXTENSION;
  launch.groupsDirectory = groups;
  launch.timeLimit = std::chrono::seconds(10);
  host::ExtensionProcess process(launch);
  host::ExtensionClient client(process);
  client.widgets();
  client.entries(host::EntryRequest::timeline, "TovelWidgets",
                 widgetkit::WidgetFamily::systemMedium, std::nullopt);
  const long peak = childPeakKiB();
  process.finish();
  return peak;
}

long galleryPeakKiB(const fs::path& groups) {
  const fs::path out = groups / "gallery";
  const std::string command = std::string(PEAK_RESIDENT) + " " + WIDGETHOST + " --groups '" +
                              groups.string() + "' gallery --out '" + out.string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  long last = -1;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) last = std::strtol(line, nullptr, 10);
  return ::pclose(pipe) == 0 ? last : -1;
}

bool report(const char* what, long peak, long budget) {
  const bool under = peak > 0 && peak < budget;
  std::printf("%s: %ld KiB peak resident (%s %ld KiB)\n", what, peak, under ? "under" : "OVER",
              budget);
  return under;
}

}  // namespace

int main() {
  tovel::bench::BenchSuite suite(1000);
  const fs::path groups = suite.file().parent_path().parent_path();
  const bool extension = report("extension, timeline of 1,000 techniques", extensionPeakKiB(groups),
                                kExtensionBudgetKiB);
  const bool host = report("host, whole gallery", galleryPeakKiB(groups), kHostBudgetKiB);
  return extension && host ? 0 : 1;
}

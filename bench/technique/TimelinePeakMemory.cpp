// The peak resident memory of a process that answers one technique timeline, at 1,000 and at
// 100,000 stored techniques, beside its floor: a process of the same binary that only reads the
// stored list out of the suite with SQLite and holds it, as any reading of it must. The parent
// prepares each suite, so that the measured processes do nothing but their one task.
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/technique/BenchSuite.h"
#include "technique/Provider.h"

extern char** environ;

namespace {

struct Size {
  int techniques;
  long budgetKiB;  // the phone's limits in MB of 10^6 bytes
};
constexpr Size kSizes[] = {{1000, 8'000'000 / 1024}, {100'000, 30'000'000 / 1024}};

long peakKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Prints the peak; the exit status says whether the timeline had its entry.
int answerOneTimeline() {
  std::size_t entries = 0;
  tovel::Provider().getTimeline({}, [&](const widgetkit::Timeline<tovel::SimpleEntry>& timeline) {
    entries = timeline.entries.size();
  });
  std::printf("%ld\n", peakKiB());
  return entries == 1 ? 0 : 1;
}

// Prints the peak and the list's size.
int holdTheList(const char* file) {
  sqlite3* database = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_open_v2(file, &database, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_prepare_v2(database, "SELECT value FROM defaults WHERE key = 'TechniqueData'", -1,
                     &select, nullptr);
  if (sqlite3_step(select) != SQLITE_ROW) return 1;
  const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(select, 0));
  const int size = sqlite3_column_bytes(select, 0);
  unsigned sum = 0;
  for (int i = 0; i < size; ++i) sum += bytes[i];
  std::printf("%ld %d %u\n", peakKiB(), size, sum & 1);
  sqlite3_finalize(select);
  sqlite3_close(database);
  return 0;
}

// The first number the child printed, and whether it ended well.
struct ChildRun {
  long peakKiB = 0;
  long listBytes = 0;
  bool ok = false;
};

ChildRun runChild(const char* self, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), self);
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int pipe[2];
  if (::pipe(pipe) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe[0]);
  pid_t child = 0;
  const bool spawned = posix_spawn(&child, self, &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  std::string out;
  char buffer[256];
  for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) out.append(buffer, got);
  ::close(pipe[0]);
  int status = 0;
  if (!spawned || waitpid(child, &status, 0) != child) return {};
  ChildRun run;
  std::sscanf(out.c_str(), "%ld %ld", &run.peakKiB, &run.listBytes);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--answer") == 0) return answerOneTimeline();
  if (argc > 2 && std::strcmp(argv[1], "--hold") == 0) return holdTheList(argv[2]);
  bool ok = true;
  for (const Size& size : kSizes) {
    tovel::bench::BenchSuite suite(size.techniques);
    const ChildRun floor = runChild(argv[0], {"--hold", suite.file().string()});
    const ChildRun answer = runChild(argv[0], {"--answer"});
    ok = ok && floor.ok && answer.ok;
    std::printf(
        "peak resident memory of one timeline with %d techniques: %ld KiB (%s %ld KiB); "
        "floor, the list of %ld KiB read and held: %ld KiB; %+ld KiB over the floor\n",
        size.techniques, answer.peakKiB, answer.peakKiB < size.budgetKiB ? "under" : "OVER",
        size.budgetKiB, floor.listBytes / 1024, floor.peakKiB, answer.peakKiB - floor.peakKiB);
  }
  return ok ? 0 : 1;
}

// A technique timeline through the system's layers, beside a floor that does the same work by
// hand: the same SQLite statements on the same connections, and a bare simdjson DOM walk that
// copies each record's four strings.
#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/technique/BenchSuite.h"
#include "platform/foundation/SystemRandom.h"
#include "technique/Provider.h"

namespace {

using tovel::bench::BenchSuite;

void TimelineThroughProvider(benchmark::State& state) {
  BenchSuite suite(int(state.range(0)));
  const tovel::Provider provider;
  for (auto _ : state) {
    provider.getTimeline({}, [](widgetkit::Timeline<tovel::SimpleEntry> timeline) {
      benchmark::DoNotOptimize(timeline.entries.data());
    });
  }
}

// --- the floor ---

struct Database {
  explicit Database(const std::string& file, int flags) {
    sqlite3_open_v2(file.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(handle, 2000);
    exec("PRAGMA synchronous=NORMAL");
  }
  ~Database() { sqlite3_close_v2(handle); }
  void exec(const char* sql) const { sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }
  sqlite3_stmt* prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    return statement;
  }
  sqlite3* handle = nullptr;
};

using Record = std::array<std::string, 4>;

std::vector<Record> walk(const char* bytes, std::size_t size) {
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  std::vector<Record> records;
  if (parser.parse(bytes, size, true).get(root)) return records;
  simdjson::dom::array array;
  if (root.get_array().get(array)) return records;
  records.reserve(array.size());
  for (simdjson::dom::element element : array) {
    simdjson::dom::object object;
    if (element.get_object().get(object)) return {};
    Record record;
    const char* keys[] = {"id", "text", "color", "url"};
    for (std::size_t i = 0; i < 4; ++i) {
      std::string_view text;
      if (object[keys[i]].get_string().get(text)) return {};
      record[i] = std::string(text);
    }
    records.push_back(std::move(record));
  }
  return records;
}

std::int64_t floorTimeline(const std::string& file) {
  auto reader = std::make_unique<Database>(file, SQLITE_OPEN_READONLY);
  sqlite3_stmt* schema = reader->prepare("SELECT count(*) FROM sqlite_schema");
  sqlite3_step(schema);
  sqlite3_finalize(schema);
  sqlite3_finalize(reader->prepare("SELECT value FROM defaults WHERE key = ?1"));

  sqlite3_stmt* select = reader->prepare("SELECT value FROM defaults WHERE key = ?1");
  sqlite3_bind_text(select, 1, "TechniqueData", -1, SQLITE_STATIC);
  std::vector<Record> records;
  if (sqlite3_step(select) == SQLITE_ROW)
    records = walk(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                   std::size_t(sqlite3_column_bytes(select, 0)));
  sqlite3_finalize(select);
  if (records.empty()) return 0;
  Record picked = records[foundation::systemRandom::uniformIndex(records.size())];
  benchmark::DoNotOptimize(picked.data());

  sqlite3_stmt* counter = reader->prepare("SELECT value FROM defaults WHERE key = ?1");
  sqlite3_bind_text(counter, 1, "TechniqueWidgetLastBackgroundIndex", -1, SQLITE_STATIC);
  std::int64_t stored = sqlite3_step(counter) == SQLITE_ROW ? sqlite3_column_int64(counter, 0) : 0;
  sqlite3_finalize(counter);
  std::int64_t next = stored % 9 + 1;

  Database writer(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  writer.exec("PRAGMA journal_mode=WAL");
  writer.exec(
      "CREATE TABLE IF NOT EXISTS defaults (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
  // The writer is the last connection, so its close checkpoints, as the suite's does.
  reader.reset();
  sqlite3_stmt* upsert = writer.prepare(
      "INSERT INTO defaults (key, value) VALUES (?1, ?2) "
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  sqlite3_bind_text(upsert, 1, "TechniqueWidgetLastBackgroundIndex", -1, SQLITE_STATIC);
  sqlite3_bind_int64(upsert, 2, next);
  sqlite3_step(upsert);
  sqlite3_finalize(upsert);
  return next;
}

void TimelineFloor(benchmark::State& state) {
  BenchSuite suite(int(state.range(0)));
  const std::string file = suite.file().string();
  for (auto _ : state) benchmark::DoNotOptimize(floorTimeline(file));
}

BENCHMARK(TimelineThroughProvider)->Arg(1)->Arg(20)->Arg(1000)->Arg(100000);
BENCHMARK(TimelineFloor)->Arg(1)->Arg(20)->Arg(1000)->Arg(100000);

// Prints the usual table, then each size's ratio of the provider to its floor, in CPU time
// (the figure the layers change) and in real time (which adds the disk's flushes). With
// repetitions, the medians are compared.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !isMedian) continue;
      int size = std::stoi(run.run_name.args);
      times_[run.run_name.function_name][size] = {run.GetAdjustedCPUTime(),
                                                  run.GetAdjustedRealTime()};
    }
  }
  void printRatios() const {
    auto provider = times_.find("TimelineThroughProvider");
    auto floor = times_.find("TimelineFloor");
    if (provider == times_.end() || floor == times_.end()) return;
    for (const auto& [size, time] : provider->second) {
      auto floorTime = floor->second.find(size);
      if (floorTime == floor->second.end()) continue;
      std::printf("ratio provider/floor at %d techniques: %.3f CPU, %.3f real\n", size,
                  time.cpu / floorTime->second.cpu, time.real / floorTime->second.real);
    }
  }

 private:
  struct Times {
    double cpu = 0;
    double real = 0;
  };
  std::map<std::string, std::map<int, Times>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}

// A technique timeline through the system's layers, beside a floor that does the same work by
// hand: the same SQLite statements on one connection held from timeline to timeline, as the
// extension holds it, and a bare simdjson DOM walk that copies each record's four strings.
#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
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
    sqlite3_open_v2(file.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                    nullptr);
    sqlite3_busy_timeout(handle, 15000);
    exec("PRAGMA synchronous=NORMAL");
    exec("PRAGMA journal_size_limit=262144");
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

// What the provider does with the suite, done by hand: its connection, opened at the first
// timeline and held for the next, as the extension holds it; per timeline the check that the
// file is still the one opened, the technique list and the counter through the one compiled
// lookup, and the counter's read and write in one transaction.
class HeldSuite {
 public:
  explicit HeldSuite(std::string file)
      : file_(std::move(file)), database_(file_, SQLITE_OPEN_READWRITE) {
    sqlite3_stmt* schema = database_.prepare("SELECT count(*) FROM sqlite_schema");
    sqlite3_step(schema);
    sqlite3_finalize(schema);
    select_ = database_.prepare("SELECT value FROM defaults WHERE key = ?1");
  }
  ~HeldSuite() { sqlite3_finalize(select_); }

  std::int64_t timeline() {
    struct stat info {};
    benchmark::DoNotOptimize(::stat(file_.c_str(), &info));
    sqlite3_bind_text(select_, 1, "TechniqueData", -1, SQLITE_STATIC);
    std::vector<Record> records;
    if (sqlite3_step(select_) == SQLITE_ROW)
      records = walk(static_cast<const char*>(sqlite3_column_blob(select_, 0)),
                     std::size_t(sqlite3_column_bytes(select_, 0)));
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    if (records.empty()) return 0;
    Record picked = records[foundation::systemRandom::uniformIndex(records.size())];
    benchmark::DoNotOptimize(picked.data());

    if (!walMode_) {
      database_.exec("PRAGMA journal_mode=WAL");
      walMode_ = true;
    }
    database_.exec("BEGIN IMMEDIATE");
    sqlite3_bind_text(select_, 1, "TechniqueWidgetLastBackgroundIndex", -1, SQLITE_STATIC);
    std::int64_t stored =
        sqlite3_step(select_) == SQLITE_ROW ? sqlite3_column_int64(select_, 0) : 0;
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    std::int64_t next = stored % 9 + 1;

    sqlite3_stmt* upsert = database_.prepare(
        "INSERT INTO defaults (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    sqlite3_bind_text(upsert, 1, "TechniqueWidgetLastBackgroundIndex", -1, SQLITE_STATIC);
    sqlite3_bind_int64(upsert, 2, next);
    sqlite3_step(upsert);
    sqlite3_finalize(upsert);
    database_.exec("COMMIT");
    return next;
  }

 private:
  std::string file_;
  Database database_;
  sqlite3_stmt* select_ = nullptr;
  bool walMode_ = false;
};

void TimelineFloor(benchmark::State& state) {
  BenchSuite suite(int(state.range(0)));
  HeldSuite held(suite.file().string());
  for (auto _ : state) benchmark::DoNotOptimize(held.timeline());
}

constexpr int kSizes[] = {1, 20, 1000, 100000};

void withSizes(benchmark::internal::Benchmark* benchmark) {
  for (int size : kSizes) benchmark->Arg(size);
}

BENCHMARK(TimelineThroughProvider)->Apply(withSizes);
BENCHMARK(TimelineFloor)->Apply(withSizes);

}  // namespace

// Each size's ratio of the provider to its floor, in CPU time (the figure the layers change)
// and in real time (which adds the disk's flushes).
int main(int argc, char** argv) {
  return bench::runBeside(argc, argv, [](const bench::MeasuredTimes& times) {
    for (int size : kSizes) {
      const std::string arg = "/" + std::to_string(size);
      if (auto ratio = times.ratio("TimelineThroughProvider" + arg, "TimelineFloor" + arg))
        std::printf("ratio provider/floor at %d techniques: %.3f CPU, %.3f real\n", size,
                    ratio->cpu, ratio->real);
    }
  });
}

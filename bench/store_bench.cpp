// The object store beside raw SQLite on the same file settings:
//  - 100,000 inserts in one save beside prepared inserts in one transaction;
//  - the newest 50 of 1,000,000 rows by an indexed key beside the raw indexed
//    query, both on this thread's CPU clock.
// Each benchmark times both paths in the same iterations and reports
// ratio = store time / raw time. The bulk insert also reports cpu_ratio, each
// side on the CPU clock of the thread doing its work (the store's writer
// queue, the caller for raw SQLite): a shared machine's descheduling belongs
// to neither side, and both wait for one commit's sync alike.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/PersistentStore.h"

namespace {

namespace fs = std::filesystem;
using namespace platform::store;
using Clock = std::chrono::steady_clock;

std::shared_ptr<const Model> benchModel() {
  static auto model = [] {
    Model m;
    m.entity("Row")
        .attribute("key", AttributeType::Int64, {.defaultValue = 0, .indexed = true})
        .attribute("count", AttributeType::Int64, {.defaultValue = 0})
        .attribute("score", AttributeType::Double)
        .attribute("name", AttributeType::String)
        .attribute("flag", AttributeType::Int32, {.defaultValue = 0});
    return *Model::finish(std::move(m));
  }();
  return model;
}

fs::path freshDir() {
  std::string tmpl = (fs::temp_directory_path() / "tolvan-store-bench-XXXXXX").string();
  return fs::path(mkdtemp(tmpl.data()));
}

std::string rowName(int i) {
  return "row number " + std::to_string(i);
}

// The raw side uses the settings the store uses: WAL and full syncs.
sqlite3* openRaw(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  return db;
}

// A store file with the model's tables and no rows.
fs::path emptyStore(const fs::path& dir, const std::string& name) {
  auto path = dir / name;
  (void)PersistentStore::open(path, benchModel());
  return path;
}

void rawInsert(sqlite3* db, int n, int64_t firstKey) {
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO \"Row\" (Z_PK, \"key\", \"count\", \"score\", \"name\", \"flag\") "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     -1, &st, nullptr);
  for (int i = 0; i < n; ++i) {
    std::string name = rowName(i);
    sqlite3_bind_int64(st, 1, firstKey + i);
    sqlite3_bind_int64(st, 2, i);
    sqlite3_bind_int64(st, 3, i * 3);
    sqlite3_bind_double(st, 4, i * 0.5);
    sqlite3_bind_text(st, 5, name.data(), int(name.size()), SQLITE_STATIC);
    sqlite3_bind_int64(st, 6, i & 7);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Returns the writer thread's CPU time for the inserts and the save.
bench::ThreadCpuClock::duration storeInsert(ObjectContext& ctx, int n) {
  const auto& e = *ctx.model().entityNamed("Row");
  size_t key = e.attributeNamed("key")->slot, count = e.attributeNamed("count")->slot,
         score = e.attributeNamed("score")->slot, name = e.attributeNamed("name")->slot,
         flag = e.attributeNamed("flag")->slot;
  bench::ThreadCpuClock::duration cpu{};
  ctx.performAndWait([&] {
    const auto start = bench::ThreadCpuClock::now();
    for (int i = 0; i < n; ++i) {
      auto o = ctx.insertNewObject(e);
      o->setValue(key, i);
      o->setValue(count, i * 3);
      o->setValue(score, i * 0.5);
      o->setValue(name, rowName(i));
      o->setValue(flag, i & 7);
    }
    if (!ctx.save().ok()) abort();
    cpu = bench::ThreadCpuClock::now() - start;
  });
  return cpu;
}

void BM_Insert100kInOneSave(benchmark::State& state) {
  const int kRows = bench::sized(100000, 1000);
  double rawTotal = 0, storeTotal = 0;
  bench::ThreadCpuClock::duration rawCpu{}, storeCpu{};
  for (auto _ : state) {
    state.PauseTiming();
    platform::RunLoop::main().bindToCurrentThread();
    auto dir = freshDir();
    auto rawPath = emptyStore(dir, "raw.db");
    sqlite3* raw = openRaw(rawPath);
    auto store = *PersistentStore::open(dir / "store.db", benchModel());
    state.ResumeTiming();

    auto t0 = Clock::now();
    const auto c0 = bench::ThreadCpuClock::now();
    rawInsert(raw, kRows, 1);
    rawCpu += bench::ThreadCpuClock::now() - c0;
    auto t1 = Clock::now();
    storeCpu += storeInsert(*store->privateContext(), kRows);
    auto t2 = Clock::now();

    state.PauseTiming();
    rawTotal += std::chrono::duration<double>(t1 - t0).count();
    storeTotal += std::chrono::duration<double>(t2 - t1).count();
    sqlite3_close(raw);
    store.reset();
    platform::RunLoop::main().reset();  // drops the merges nobody reads here
    fs::remove_all(dir);
    state.ResumeTiming();
  }
  double n = double(state.iterations());
  state.counters["raw_ms"] = rawTotal / n * 1e3;
  state.counters["store_ms"] = storeTotal / n * 1e3;
  state.counters["ratio"] = storeTotal / rawTotal;
  state.counters["raw_cpu_ms"] = std::chrono::duration<double, std::milli>(rawCpu).count() / n;
  state.counters["store_cpu_ms"] = std::chrono::duration<double, std::milli>(storeCpu).count() / n;
  state.counters["cpu_ratio"] = double(storeCpu.count()) / double(std::max<int64_t>(1, rawCpu.count()));
}
BENCHMARK(BM_Insert100kInOneSave)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

void BM_Newest50Of1M(benchmark::State& state) {
  const int kRows = bench::sized(1000000, 10000);
  platform::RunLoop::main().bindToCurrentThread();
  auto dir = freshDir();
  auto path = emptyStore(dir, "rows.db");
  {
    sqlite3* raw = openRaw(path);
    rawInsert(raw, kRows, 1);
    sqlite3_close(raw);
  }
  auto store = *PersistentStore::open(path, benchModel());
  auto& ctx = *store->mainContext();
  sqlite3* raw = openRaw(path);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(raw,
                     "SELECT Z_PK, \"key\", \"count\", \"score\", \"name\", \"flag\" FROM \"Row\" "
                     "ORDER BY \"key\" DESC LIMIT 50",
                     -1, &st, nullptr);
  // The columns may hold no value (score and name have no default), and the
  // store keeps a missing value apart from 0 and "": the raw side reads
  // them as a careful hand-written reader would, each column's type first.
  struct RawRow {
    int64_t pk;
    std::optional<int64_t> key, count;
    std::optional<double> score;
    std::optional<std::string> name;
    std::optional<int64_t> flag;
  };
  auto rawInt = [&](int i) -> std::optional<int64_t> {
    if (sqlite3_column_type(st, i) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_int64(st, i);
  };
  auto request = FetchRequest("Row").sortedBy("key", false).limit(50);

  // Both sides read on this thread from pages already cached: timed on its
  // CPU clock, so that a few microseconds descheduled on a shared machine
  // land on neither side of a 50-microsecond pair.
  double rawTotal = 0, storeTotal = 0;
  for (auto _ : state) {
    auto t0 = bench::ThreadCpuClock::now();
    std::vector<RawRow> rows;
    rows.reserve(50);
    while (sqlite3_step(st) == SQLITE_ROW) {
      RawRow& row = rows.emplace_back();
      row.pk = sqlite3_column_int64(st, 0);
      row.key = rawInt(1);
      row.count = rawInt(2);
      if (sqlite3_column_type(st, 3) != SQLITE_NULL) row.score = sqlite3_column_double(st, 3);
      if (sqlite3_column_type(st, 4) != SQLITE_NULL)
        row.name.emplace(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)),
                         size_t(sqlite3_column_bytes(st, 4)));
      row.flag = rawInt(5);
    }
    sqlite3_reset(st);
    auto t1 = bench::ThreadCpuClock::now();
    auto fetched = ctx.fetch(request);
    auto t2 = bench::ThreadCpuClock::now();
    if (rows.size() != 50 || !fetched.ok() || fetched->size() != 50 ||
        (*fetched)[0]->int64Value("key") != rows[0].key.value_or(-1)) {
      state.SkipWithError("results differ");
      break;
    }
    benchmark::DoNotOptimize(rows);
    rawTotal += std::chrono::duration<double>(t1 - t0).count();
    storeTotal += std::chrono::duration<double>(t2 - t1).count();
  }
  double n = double(state.iterations());
  state.counters["raw_us"] = rawTotal / n * 1e6;
  state.counters["store_us"] = storeTotal / n * 1e6;
  state.counters["ratio"] = storeTotal / rawTotal;
  sqlite3_finalize(st);
  sqlite3_close(raw);
  store.reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_Newest50Of1M)->Unit(benchmark::kMicrosecond);

}  // namespace

// Settings store: write latency against a bare SQLite table with the same durability
// settings, and read latency against a plain map lookup (the store serves reads from
// memory), in the same run.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/settings_store.h"
#include "ratio_reporter.h"

namespace {

// Deletes what an earlier call left under this name, so each call of a benchmark function starts
// with an empty database. The old database must be closed by then; here it is, as each one lives
// only as long as its function.
std::filesystem::path FreshDir(const char* name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("rb-bench-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct BareTable {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    explicit BareTable(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db);
        // In WAL mode, FULL syncs the log at every commit, and an insert outside a transaction is
        // a commit of its own, so each timed write pays for a sync.
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS t(key TEXT PRIMARY KEY, v INTEGER);",
                     nullptr, nullptr, nullptr);
        // Prepared once, so that parsing the SQL is not timed. OR REPLACE keeps the table at one
        // row, however often "Coin" is written.
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO t(key, v) VALUES(?1, ?2)", -1, &insert,
                           nullptr);
    }
    ~BareTable() {
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // one.
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
};

void StoreWrite(benchmark::State& state) {
    auto store = rb::SettingsStore::Open(FreshDir("store-write") / "settings.db");
    int i = 0;
    // The counter gives a new value on each pass, so no write repeats the one before.
    for (auto _ : state) store->SetInt("Coin", ++i);
}

void BareWrite(benchmark::State& state) {
    BareTable t(FreshDir("bare-write") / "bare.db");
    int i = 0;
    for (auto _ : state) {
        // SQLITE_STATIC lets SQLite use the text without copying it, which holds because a literal
        // lives as long as the program.
        sqlite3_bind_text(t.insert, 1, "Coin", -1, SQLITE_STATIC);
        sqlite3_bind_int(t.insert, 2, ++i);
        sqlite3_step(t.insert);
        // A stepped statement must be reset before the next pass can bind to it again.
        sqlite3_reset(t.insert);
    }
}

void StoreRead(benchmark::State& state) {
    auto store = rb::SettingsStore::Open(FreshDir("store-read") / "settings.db");
    store->SetInt("Coin", 500);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Coin"));
}

// The store's table as plain memory: a map of the same number of keys, read by name.
void MapRead(benchmark::State& state) {
    // std::less<> lets find() compare a string_view directly, so no std::string is built for each
    // lookup.
    std::map<std::string, int, std::less<>> values{{"Coin", 500}};
    for (auto _ : state) {
        auto it = values.find(std::string_view("Coin"));
        benchmark::DoNotOptimize(it == values.end() ? 0 : it->second);
    }
}

}  // namespace

BENCHMARK(StoreWrite)->Name("settings_write/ours")->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BareWrite)->Name("settings_write/baseline")->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(StoreRead)->Name("settings_read_vs_map/ours")->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(MapRead)->Name("settings_read_vs_map/baseline")->Repetitions(5)->ReportAggregatesOnly();

RB_BENCH_MAIN()

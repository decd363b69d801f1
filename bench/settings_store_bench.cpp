// Settings store: write and read latency against a bare SQLite table with the same
// durability settings, in the same run.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/store/settings_store.h"
#include "ratio_reporter.h"

namespace {

std::filesystem::path FreshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("rb-bench-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct BareTable {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* select = nullptr;
    explicit BareTable(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                         "CREATE TABLE IF NOT EXISTS t(key TEXT PRIMARY KEY, v INTEGER);",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO t(key, v) VALUES(?1, ?2)", -1, &insert,
                           nullptr);
        sqlite3_prepare_v2(db, "SELECT v FROM t WHERE key = ?1", -1, &select, nullptr);
    }
    ~BareTable() {
        sqlite3_finalize(insert);
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
};

void StoreWrite(benchmark::State& state) {
    auto store = rb::SettingsStore::Open(FreshDir("store-write") / "settings.db");
    int i = 0;
    for (auto _ : state) store->SetInt("Coin", ++i);
}

void BareWrite(benchmark::State& state) {
    BareTable t(FreshDir("bare-write") / "bare.db");
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_text(t.insert, 1, "Coin", -1, SQLITE_STATIC);
        sqlite3_bind_int(t.insert, 2, ++i);
        sqlite3_step(t.insert);
        sqlite3_reset(t.insert);
    }
}

void StoreRead(benchmark::State& state) {
    auto store = rb::SettingsStore::Open(FreshDir("store-read") / "settings.db");
    store->SetInt("Coin", 500);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Coin"));
}

void BareRead(benchmark::State& state) {
    BareTable t(FreshDir("bare-read") / "bare.db");
    sqlite3_bind_text(t.insert, 1, "Coin", -1, SQLITE_STATIC);
    sqlite3_bind_int(t.insert, 2, 500);
    sqlite3_step(t.insert);
    sqlite3_reset(t.insert);
    for (auto _ : state) {
        sqlite3_bind_text(t.select, 1, "Coin", -1, SQLITE_STATIC);
        sqlite3_step(t.select);
        benchmark::DoNotOptimize(sqlite3_column_int(t.select, 0));
        sqlite3_reset(t.select);
    }
}

}  // namespace

BENCHMARK(StoreWrite)->Name("settings_write/ours")->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BareWrite)->Name("settings_write/baseline")->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(StoreRead)->Name("settings_read/ours")->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BareRead)->Name("settings_read/baseline")->Repetitions(5)->ReportAggregatesOnly();

RB_BENCH_MAIN()

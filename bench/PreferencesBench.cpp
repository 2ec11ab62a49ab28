#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "services/SqlitePreferences.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace sl;

// A set that changes the value: one committed upsert. The mean includes the WAL checkpoints
// (with their fsync) that come every 1000 pages, so the median of single sets is reported too.
void BM_PrefsSetChangedInt(benchmark::State& state)
{
    test::TempFolder folder;
    SqlitePreferences prefs(folder.File("profile.db"));
    const std::string key = "Grenade";
    std::vector<double> times;
    times.reserve(state.max_iterations);
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        prefs.SetInt(key, ++value);
        times.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ns"] = times[times.size() / 2];
    state.counters["p99_ns"] = times[times.size() * 99 / 100];
}
BENCHMARK(BM_PrefsSetChangedInt);

// The HUD writes "Grenade" every frame; mostly it has not changed.
void BM_PrefsSetUnchangedInt(benchmark::State& state)
{
    test::TempFolder folder;
    SqlitePreferences prefs(folder.File("profile.db"));
    const std::string key = "Grenade";
    prefs.SetInt(key, 3);
    for (auto _ : state) prefs.SetInt(key, 3);
}
BENCHMARK(BM_PrefsSetUnchangedInt);

// Another program holds the file's write lock the whole time: what a set costs the game thread
// then (the value waits in memory for the background writer).
void BM_PrefsSetUnderAnotherProgramsLock(benchmark::State& state)
{
    test::TempFolder folder;
    const std::string db = folder.File("profile.db");
    SqlitePreferences prefs(db);
    prefs.SetInt("Gold", 1);
    sqlite3* other = nullptr;
    sqlite3_open(db.c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE prefs SET value = 2 WHERE key = 'Gold';", nullptr, nullptr, nullptr);
    std::vector<double> times;
    times.reserve(state.max_iterations);
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        prefs.SetInt("Grenade", ++value);
        times.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ns"] = times[times.size() / 2];
    state.counters["p99_ns"] = times[times.size() * 99 / 100];
    state.counters["max_ns"] = times.back();
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close_v2(other);
}
BENCHMARK(BM_PrefsSetUnderAnotherProgramsLock)->Iterations(2000);

// One sync point (scene load, application pause) after a mission's worth of changed sets:
// the journal and the file are flushed to the disk.
void BM_PrefsSyncPoint(benchmark::State& state)
{
    test::TempFolder folder;
    SqlitePreferences prefs(folder.File("profile.db"));
    const int sets = static_cast<int>(state.range(0));
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < sets; ++i) prefs.SetInt("Key" + std::to_string(i % 24), ++value);
        state.ResumeTiming();
        prefs.Sync();
    }
}
BENCHMARK(BM_PrefsSyncPoint)->Arg(1)->Arg(30)->UseRealTime();

void BM_PrefsGetInt(benchmark::State& state)
{
    test::TempFolder folder;
    SqlitePreferences prefs(folder.File("profile.db"));
    const std::string key = "Grenade";
    prefs.SetInt(key, 3);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt(key, 0));
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace

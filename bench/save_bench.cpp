// Save time: PreferenceStore::Save (one durable SQLite transaction) of a realistic progress set, the real
// configuration played to a high level with five open farms, stored through LocalData as the game stores it.
// Measured: the model's own save cycle (what fifteen seconds of play changed), a save with a few changed keys,
// and a save with every key changed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/ProgressSet.h"
#include "engine/platform/PreferenceStore.h"

#ifndef POND_CONFIG_FILE
#error "POND_CONFIG_FILE must name content/config/config.json"
#endif

namespace fs = std::filesystem;

namespace {

// One store and one model shared by the benchmarks below: built once, played for a few game minutes.
struct SaveFixture {
    fs::path folder;
    std::unique_ptr<engine::PreferenceStore> store;
    std::set<std::string> keys;
    FishRunner* runner = nullptr;
    // Set while the model's save cycle is measured.
    bool timing = false;
    double savedSeconds = 0;
    int saves = 0;

    SaveFixture()
    {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("pond-save-bench-" + std::to_string(rd()));
        fs::create_directories(folder);
        store = std::make_unique<engine::PreferenceStore>(folder / engine::PreferenceStore::kFileName);
        benchprogress::HookLocalData(*store, &keys);
        runner = &benchprogress::PlayToHighLevel(benchprogress::ReadText(POND_CONFIG_FILE), 85);
        benchprogress::TickMinutes(*runner, 5);
        store->Save();
        LocalData::Save = [this] {
            const auto start = std::chrono::steady_clock::now();
            store->Save();
            if (timing) {
                savedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                ++saves;
            }
        };
    }
    ~SaveFixture()
    {
        FishRunner::DestroyInstance();
        LocalData::Reset();
        store.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

SaveFixture& Fixture()
{
    static SaveFixture fixture;
    return fixture;
}

void AddCounters(benchmark::State& state, SaveFixture& f)
{
    state.counters["keys"] = static_cast<double>(f.keys.size());
    state.counters["farms"] = benchprogress::OpenFarms(*f.runner);
    state.counters["level"] = f.runner->userData->UserLevel();
}

// The model's save period: play frame by frame until its timer commits; only the commit is timed.
void BM_ModelSaveCycle(benchmark::State& state)
{
    SaveFixture& f = Fixture();
    long writes = 0;
    std::set<std::string> changed;
    long changedKeys = 0;
    auto setter = LocalData::LocalSetter;
    LocalData::LocalSetter = [&](const std::string& key, const std::string& value) {
        setter(key, value);
        ++writes;
        changed.insert(key);
    };
    for (auto _ : state) {
        changed.clear();
        f.timing = true;
        f.savedSeconds = 0;
        f.saves = 0;
        while (f.saves == 0) f.runner->Tick(benchprogress::kFrame, 1.0);
        f.timing = false;
        state.SetIterationTime(f.savedSeconds);
        changedKeys += static_cast<long>(changed.size());
    }
    LocalData::LocalSetter = setter;
    AddCounters(state, f);
    // Writes reaching the store per cycle, and how many distinct keys they touched.
    state.counters["writes"] = static_cast<double>(writes) / static_cast<double>(state.iterations());
    state.counters["changed_keys"] = static_cast<double>(changedKeys) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ModelSaveCycle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The wallet moved (money, experience, dollars): the usual save after a tap or a catch.
void BM_SaveFewChanged(benchmark::State& state)
{
    SaveFixture& f = Fixture();
    UserData& user = *f.runner->userData;
    double step = 1;
    for (auto _ : state) {
        user.AddMoney(step);
        user.exp(user.exp() + step);
        user.Dollar(user.Dollar() + 0.01);
        step += 1;
        benchmark::DoNotOptimize(f.store->Save());
    }
    AddCounters(state, f);
}
BENCHMARK(BM_SaveFewChanged)->Unit(benchmark::kMillisecond);

// Every stored key rewritten with a new text: the worst case, e.g. after a carried-over old save.
void BM_SaveAllChanged(benchmark::State& state)
{
    SaveFixture& f = Fixture();
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& key : f.keys) values.emplace_back(key, f.store->GetString(key));
    bool marked = false;
    for (auto _ : state) {
        state.PauseTiming();
        marked = !marked;
        for (const auto& [key, value] : values) f.store->SetString(key, marked ? value + " " : value);
        state.ResumeTiming();
        benchmark::DoNotOptimize(f.store->Save());
    }
    // Leave the store as the model wrote it.
    if (marked) {
        for (const auto& [key, value] : values) f.store->SetString(key, value);
        f.store->Save();
    }
    AddCounters(state, f);
}
BENCHMARK(BM_SaveAllChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

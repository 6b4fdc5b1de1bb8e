// The key-value store's cost per frame: 50 writes then EndFrame (one SQLite
// transaction, WAL, synchronous=NORMAL), and 50 reads from the cache.
#include "engine/core/log.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/key_value_store.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A temporary folder with an open store and 50 keys, 25 int and 25 string.
struct Fixture {
    Fixture() {
        engine::Log::SetConsoleEnabled(false);
        std::string pattern = (fs::temp_directory_path() / "ropeslide-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        store.Open((dir / engine::STORE_FILE_NAME).string());
        for (int i = 0; i < 50; ++i) {
            keys.push_back("progress.level." + std::to_string(i));
            values[0].push_back("a string value for key " + std::to_string(i));
            values[1].push_back("another string value for key " + std::to_string(i));
        }
        for (int i = 0; i < 25; ++i) store.SetInt(keys[i], i);
        for (int i = 25; i < 50; ++i) store.SetString(keys[i], values[0][i]);
        store.EndFrame();
    }
    ~Fixture() {
        store.Close();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    fs::path dir;
    engine::KeyValueStore store;
    std::vector<std::string> keys;
    std::vector<std::string> values[2];
};

void BM_Write50ThenEndFrame(benchmark::State& state) {
    Fixture f;
    if (!f.store.IsPersistent()) state.SkipWithError("the store did not open a file");
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (int i = 0; i < 25; ++i) f.store.SetInt(f.keys[i], n + i);  // a new value each frame
        for (int i = 25; i < 50; ++i) f.store.SetString(f.keys[i], f.values[n % 2][i]);
        f.store.EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_Write50ThenEndFrame)->Unit(benchmark::kMicrosecond);

void BM_Read50(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < 25; ++i) sum += f.store.GetInt(f.keys[i]);
        for (int i = 25; i < 50; ++i) sum += f.store.HasKey(f.keys[i]) ? 1 : 0;
        benchmark::DoNotOptimize(sum);
        f.store.EndFrame();  // nothing pending: no SQLite call
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_Read50)->Unit(benchmark::kNanosecond);

// GetString returns a copy; this shows its cost for strings past the small-string buffer.
void BM_Read50Strings(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        std::size_t total = 0;
        for (int i = 25; i < 50; ++i) total += f.store.GetString(f.keys[i]).size();
        for (int i = 0; i < 25; ++i) total += f.store.GetString(f.keys[i], "default").size();  // type mismatch
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_Read50Strings)->Unit(benchmark::kNanosecond);

}  // namespace

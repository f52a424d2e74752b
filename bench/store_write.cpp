// A committed write to the file-backed preference store: median and 99th percentile per write.
// Goal: 1 ms or less. Runs against a fresh prefs.db in a folder under the working directory.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "engine/log/debug_log.h"
#include "engine/store/preference_store.h"

namespace {

class BenchDir {
  public:
    BenchDir() {
        std::filesystem::create_directories("bench_tmp");
        std::string pattern = (std::filesystem::current_path() / "bench_tmp" / "store-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        std::filesystem::remove("bench_tmp", ec);
    }
    std::string path;
};

double Percentile(std::vector<double>& samples, double fraction) {
    if (samples.empty()) return 0.0;
    size_t index =
        std::min(samples.size() - 1, static_cast<size_t>(fraction * static_cast<double>(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
    return samples[index];
}

template <typename Write>
void RunWrites(benchmark::State& state, Write write) {
    BenchDir dir;
    if (dir.path.empty()) {
        state.SkipWithError("cannot create a folder for the store");
        return;
    }
    auto store = engine::PreferenceStore::OpenFile(dir.path);
    std::vector<double> micros;
    int32_t i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool ok = write(store, i++);
        auto end = std::chrono::steady_clock::now();
        if (!ok) state.SkipWithError("write failed");
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.counters["median_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_us"] = micros.empty() ? 0.0 : *std::max_element(micros.begin(), micros.end());
}

// The game's usual write: a handful of keys written over and over (progress, switches).
void BM_StoreSetInt(benchmark::State& state) {
    RunWrites(state, [](engine::PreferenceStore& store, int32_t i) {
        return store.SetInt("key" + std::to_string(i % 16), i);
    });
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

// A whole level list written back, as the game does after each win.
void BM_StoreSetNumberList(benchmark::State& state) {
    std::string list;
    for (int level = 1; level <= 80; ++level) {
        if (level > 1) list += '-';
        list += std::to_string(level);
    }
    RunWrites(state, [&list](engine::PreferenceStore& store, int32_t) {
        return store.SetString("LS_Level_Pass", list);
    });
}
BENCHMARK(BM_StoreSetNumberList)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetStderrEnabled(false);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& run = reporter.counters["BM_StoreSetInt"];
    if (run.count("p99_us"))
        bench::Figure("committed store write p99", bench::Text("%.0f us", double(run["p99_us"])),
                      bench::Text("median %.0f us", double(run["median_us"])), "<= 0.5 ms",
                      run["p99_us"] <= 500);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}

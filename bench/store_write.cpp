// A committed write to the file-backed preference store: median and 99th percentile per write; and how
// many of 10,000 writes copied the write-ahead log back into the database file on the calling thread (a
// checkpoint, which takes milliseconds), with the log's largest size. A checkpoint is the only thing that
// writes the database file itself in WAL mode, so the count is of writes during which the calling thread
// wrote to prefs.db, seen through SQLite's own hook for its system calls. Runs against a fresh prefs.db in a
// folder under the working directory.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "engine/log/debug_log.h"
#include "engine/store/preference_store.h"

namespace {

// Writes to the database file (not its log) made by the thread that runs the benchmark.
pthread_t g_mainThread;
int64_t g_databaseWrites = 0;
sqlite3_syscall_ptr g_pwrite = nullptr, g_pwrite64 = nullptr, g_write = nullptr;

bool IsDatabaseFile(int fd) {
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = 0;
    std::string_view path(target, static_cast<size_t>(n));
    return path.size() >= 9 && path.substr(path.size() - 9) == "/prefs.db";
}

void CountWrite(int fd) {
    if (pthread_equal(pthread_self(), g_mainThread) && IsDatabaseFile(fd)) ++g_databaseWrites;
}

ssize_t CountingPwrite(int fd, const void* data, size_t size, off_t offset) {
    CountWrite(fd);
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(g_pwrite)(fd, data, size, offset);
}
ssize_t CountingPwrite64(int fd, const void* data, size_t size, off64_t offset) {
    CountWrite(fd);
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off64_t)>(g_pwrite64)(fd, data, size,
                                                                                        offset);
}
ssize_t CountingWrite(int fd, const void* data, size_t size) {
    CountWrite(fd);
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(g_write)(fd, data, size);
}

void WatchDatabaseWrites() {
    g_mainThread = pthread_self();
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    auto swap = [vfs](const char* name, sqlite3_syscall_ptr counting, sqlite3_syscall_ptr& real) {
        real = vfs->xGetSystemCall(vfs, name);
        if (real) vfs->xSetSystemCall(vfs, name, counting);
    };
    swap("pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&CountingPwrite), g_pwrite);
    swap("pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&CountingPwrite64), g_pwrite64);
    swap("write", reinterpret_cast<sqlite3_syscall_ptr>(&CountingWrite), g_write);
}

// Holds one benchmark run's own folder from construction to scope exit; an empty path means it
// could not be made.
class BenchDir {
  public:
    BenchDir() {
        std::filesystem::create_directories("bench_tmp");
        std::string pattern = (std::filesystem::current_path() / "bench_tmp" / "store-XXXXXX").string();
        // mkdtemp rewrites the six X characters in place, so pattern holds the real name only
        // after it succeeds.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        // Removes the parent only when it is empty, so folders of other runs stay. The error code
        // keeps a failure from throwing out of the destructor.
        std::filesystem::remove("bench_tmp", ec);
    }
    std::string path;
};

// Picks one sample by rank without a full sort: 150 samples at 0.99 give 148.5, cut to index 148,
// the second largest. The vector is reordered, which later rank or maximum queries don't mind.
double Percentile(std::vector<double>& samples, double fraction) {
    if (samples.empty()) return 0.0;
    size_t index =
        std::min(samples.size() - 1, static_cast<size_t>(fraction * static_cast<double>(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
    return samples[index];
}

// perFrame: writes made back to back before a frame's pause (16.7 ms); 0 none, one write after another.
template <typename Write>
void RunWrites(benchmark::State& state, Write write, int perFrame = 0) {
    BenchDir dir;
    if (dir.path.empty()) {
        state.SkipWithError("cannot create a folder for the store");
        return;
    }
    auto store = engine::PreferenceStore::OpenFile(dir.path);
    std::vector<double> micros;
    int32_t i = 0;
    int checkpointing = 0;
    off_t largestLog = 0;
    std::string log = dir.path + "/prefs.db-wal";
    for (auto _ : state) {
        int64_t before = g_databaseWrites;
        auto start = std::chrono::steady_clock::now();
        bool ok = write(store, i++);
        auto end = std::chrono::steady_clock::now();
        if (!ok) state.SkipWithError("write failed");
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        checkpointing += g_databaseWrites != before;
        if (perFrame > 0 && i % perFrame == 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
            state.ResumeTiming();
        }
        struct stat st {};
        if (stat(log.c_str(), &st) == 0) largestLog = std::max(largestLog, st.st_size);
    }
    state.counters["checkpointing_writes"] = checkpointing;
    state.counters["largest_log_bytes"] = static_cast<double>(largestLog);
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
// The same 10,000 times as a game would make them, if far more often: 50 writes a frame.
void BM_StoreSetIntInFrames(benchmark::State& state) {
    RunWrites(
        state,
        [](engine::PreferenceStore& store, int32_t i) {
            return store.SetInt("key" + std::to_string(i % 16), i);
        },
        50);
}
BENCHMARK(BM_StoreSetIntInFrames)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// A whole level list written back, as the game does after each win.
void BM_StoreSetNumberList(benchmark::State& state) {
    // Built once outside the timed calls: 1-2-3 up to 80, 230 characters.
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
    WatchDatabaseWrites();
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& run = reporter.counters["BM_StoreSetInt"];
    if (run.count("p99_us"))
        bench::Figure("committed store write p99", bench::Text("%.0f us", double(run["p99_us"])),
                      bench::Text("median %.0f us", double(run["median_us"])), "<= 0.5 ms",
                      run["p99_us"] <= 500);
    auto& tenThousand = reporter.counters["BM_StoreSetIntInFrames"];
    if (tenThousand.count("checkpointing_writes")) {
        double count = tenThousand["checkpointing_writes"], log = tenThousand["largest_log_bytes"];
        bench::Figure("commits on the main thread that run a WAL checkpoint, in 10,000 writes (50 a frame)",
                      bench::Text("%.0f", count), bench::Text("the log at most %.2f MB", log / 1e6),
                      "0, the log under 4 MB", count == 0 && log < 4e6);
    }
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}

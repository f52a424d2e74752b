// Cold start: from starting the game's binary (fresh data folder, real window under Xvfb) until its first
// frame of level 1 has been drawn, which the window driver logs once ("window: first frame drawn") and the
// trace file receives at once. Each iteration is one whole process start; it is killed once it has drawn.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool Contains(const fs::path& file, const std::string& text) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    fs::path self = fs::canonical("/proc/self/exe");
    std::string binary = (self.parent_path() / "screwgame").string();
    fs::path work = fs::temp_directory_path() / ("pinwood_cold_start_" + std::to_string(getpid()));
    // A machine without a sound card runs SDL on its dummy audio driver (probing for a missing device
    // costs this machine about 180 ms of start-up on its own).
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        fs::remove_all(work);
        fs::create_directories(work);
        std::string data = (work / "data").string(), trace = (work / "trace.jsonl").string();
        std::vector<std::string> args = {binary, "--data-dir", data, "--trace", trace};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError(("cannot start " + binary).c_str());
            return;
        }
        bool drawn = false;
        while (!drawn && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            drawn = Contains(trace, "first frame drawn");
            if (!drawn) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (!drawn) {
            state.SkipWithError("no first frame within 10 s");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
    fs::remove_all(work);
}
BENCHMARK(BM_ColdStartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();

// Cold start: from starting the game's binary (fresh data folder, real window under Xvfb) until its first
// frame of level 1 has been drawn, which the window driver logs once ("window: first frame drawn") and the
// trace file receives at once. Each iteration is one whole process start; it is killed once it has drawn.
// Its floor, in the same run: this program started again to open the same window, renderer and audio
// device through the engine and present one empty frame, with the same libraries loaded and no game.
// And the headless binary's start-up: the CPU a run takes whose script quits after the first frame.

#include <benchmark/benchmark.h>

#include <signal.h>
#include <unistd.h>

#include "bench/child_process.h"
#include "bench/figures.h"
#include "engine/app/runtime.h"
#include "engine/app/window_driver.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kEmptyWindow = "--empty-window";

bool Contains(const fs::path& file, const std::string& text) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
}

// game: 1 the game; 0 the floor, an empty frame.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    const bool game = state.range(0) == 1;
    std::string binary = game ? bench::GameBinary() : fs::canonical("/proc/self/exe").string();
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
        auto start = std::chrono::steady_clock::now();
        pid_t pid = game ? bench::Spawn({binary, "--data-dir", data, "--trace", trace})
                         : bench::Spawn({binary, kEmptyWindow, trace});
        if (!pid) {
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
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5);

// The child's user and system CPU, which a busy machine barely changes, reported as the iteration's time.
// game: 1 a run whose script quits after the first frame; 0 its floor, the same binary refusing its command
// line before it opens anything (the dynamic loader, the libraries' own start and the argument check).
void BM_HeadlessStartUp(benchmark::State& state) {
    const bool game = state.range(0) == 1;
    std::string binary = bench::GameBinary();
    fs::path work = fs::temp_directory_path() / ("pinwood_headless_start_" + std::to_string(getpid()));
    for (auto _ : state) {
        fs::remove_all(work);
        fs::create_directories(work);
        std::string script = (work / "quit.txt").string();
        std::ofstream(script) << "quit\n";
        bench::Finished run = game ? bench::Run({binary, "--headless", "--script", script, "--data-dir",
                                                 (work / "data").string()})
                                   : bench::Run({binary, "--headless"});
        if (run.status != (game ? 0 : 2)) {
            state.SkipWithError("the headless run failed");
            return;
        }
        state.SetIterationTime(run.cpuSeconds);
    }
    fs::remove_all(work);
}
BENCHMARK(BM_HeadlessStartUp)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(11);

// The floor's child: the engine's window with nothing in it, one frame, then the line the game would log.
int EmptyWindow(const char* trace) {
    engine::Runtime runtime;
    engine::WindowDriver window;
    if (!window.ok()) return 1;
    runtime.Frame(engine::Runtime::kFrame);
    std::ofstream(trace) << "first frame drawn\n";
    pause();  // until the benchmark kills it, as it does the game
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == kEmptyWindow) return EmptyWindow(argv[2]);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Manual time is what the iterations reported: wall for the window, CPU for the headless run.
    auto ms = [&](const char* name) { return 1e3 * reporter.manual[name]; };
    if (double start = ms("BM_ColdStartToFirstFrame/1"); start > 0)
        bench::Figure("cold start to the first drawn frame under Xvfb", bench::Text("%.0f ms", start),
                      bench::Text("an empty frame in the same window, renderer and audio device %.0f ms",
                                  ms("BM_ColdStartToFirstFrame/0")),
                      "<= 150 ms", start <= 150);
    if (double start = ms("BM_HeadlessStartUp/1"); start > 0)
        bench::Figure(
            "headless start-up of the binary (start to first frame, CPU)", bench::Text("%.1f ms", start),
            bench::Text("loading and refusing its command line %.1f ms", ms("BM_HeadlessStartUp/0")),
            "<= 30 ms", start <= 30);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}

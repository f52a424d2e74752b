// The game's window left alone on a settled board, the heaviest drawn level of those that come to rest,
// under Xvfb: the share of a
// core its process takes while nobody touches it (from 3 s after launch, over 4 s: the entrance is over
// and no input came for 2 s), with each renderer; and the window's peak memory against the engine's empty
// window running its frames in the same way (SDL, the renderer and the audio device, no game).

#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/child_process.h"
#include "bench/figures.h"
#include "bench/heaviest_level.h"
#include "bench/prepared_data.h"
#include "engine/app/runtime.h"
#include "engine/app/window_driver.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kEmptyWindow = "--empty-window";
constexpr auto kSettle = std::chrono::milliseconds(3000);
constexpr double kMeasuredSeconds = 4;

// User and system CPU seconds of a process so far.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    unsigned long user = 0, system = 0;
    // Fields after the name: state (3), then 4..13, utime (14), stime (15).
    if (std::sscanf(stat.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user,
                    &system) != 2)
        return -1;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The process's peak resident memory in MB.
double PeakMegabytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return -1;
}

struct Watched {
    double cpuShare = -1, peakMegabytes = -1;
};

Watched Watch(std::vector<std::string> command) {
    pid_t pid = bench::Spawn(std::move(command));
    if (!pid) return {};
    std::this_thread::sleep_for(kSettle);
    double before = CpuSeconds(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(kMeasuredSeconds));
    Watched watched{(CpuSeconds(pid) - before) / kMeasuredSeconds, PeakMegabytes(pid)};
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return watched;
}

// game: 0 the empty window, 1 the game; renderer: 0 opengl, 1 software.
void BM_IdleWindow(benchmark::State& state) {
    if (!getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY (run under xvfb-run)");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // as the cold start: no sound card on this machine
    const bool game = state.range(0) == 1;
    const char* renderer = state.range(1) == 0 ? "opengl" : "software";
    const int level = bench::ChooseHeaviestLevels().idle;
    fs::path data = fs::temp_directory_path() / ("pinwood_window_idle_" + std::to_string(getpid()));
    Watched watched;
    for (auto _ : state) {
        bench::PrepareDataFolder(data, level);
        watched = game ? Watch({bench::GameBinary(), "--data-dir", data.string(), "--renderer", renderer})
                       : Watch({fs::canonical("/proc/self/exe").string(), kEmptyWindow, renderer});
    }
    fs::remove_all(data);
    if (watched.cpuShare < 0) {
        state.SkipWithError("the window did not run");
        return;
    }
    state.counters["cpu_share"] = watched.cpuShare;
    state.counters["peak_mb"] = watched.peakMegabytes;
    state.SetLabel(game ? bench::LevelName(level) + ", " + renderer : std::string("empty, ") + renderer);
}
BENCHMARK(BM_IdleWindow)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor's child: the engine's window with nothing in it, running frames until it is killed.
int EmptyWindow(const char* renderer) {
    engine::Runtime runtime;
    engine::WindowDriver window({.renderer = std::strcmp(renderer, "software") == 0
                                                 ? engine::RendererChoice::Software
                                                 : engine::RendererChoice::OpenGL});
    if (!window.ok()) return 1;
    window.Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kEmptyWindow) == 0) return EmptyWindow(argv[2]);
    benchmark::Initialize(&argc, argv);
    bench::ChooseHeaviestLevels();
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    using bench::Figure, bench::Text;
    auto& c = reporter.counters;
    for (auto [args, renderer] : {std::pair{"1/0", "default"}, {"1/1", "software"}}) {
        auto& game = c[std::string("BM_IdleWindow/") + args];
        if (!game.count("cpu_share")) continue;
        Figure(Text("window, idle board (no input for 2 s, nothing falling or swinging), %s renderer: CPU of "
                    "a core",
                    renderer),
               Text("%.3f", game["cpu_share"]),
               Text("empty engine window %.3f", c[std::string("BM_IdleWindow/0/") + (args + 2)]["cpu_share"]),
               "<= 0.1", game["cpu_share"] <= 0.1);
    }
    if (auto& game = c["BM_IdleWindow/1/0"], &empty = c["BM_IdleWindow/0/0"];
        game.count("peak_mb") && empty.count("peak_mb") && empty["peak_mb"] > 0) {
        double ratio = game["peak_mb"] / empty["peak_mb"];
        Figure("window peak memory / empty engine window", Text("%.2f (%.0f MB)", ratio, game["peak_mb"]),
               Text("empty engine window %.0f MB", empty["peak_mb"]), "<= 1.25", ratio <= 1.25);
    }
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}

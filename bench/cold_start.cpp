// Cold start: from starting the game's binary (fresh data folder, real window under Xvfb) until its first
// frame of level 1 has been drawn, which the window driver logs once ("window: first frame drawn") and the
// trace file receives at once. Each iteration is one whole process start; it is killed once it has drawn.
// And the headless binary's start-up: the CPU a run takes whose script quits after the first frame.

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include "bench/figures.h"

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

pid_t Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : 0;
}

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
        auto start = std::chrono::steady_clock::now();
        pid_t pid = Spawn({binary, "--data-dir", data, "--trace", trace});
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
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5);

// The child's user and system CPU, which a busy machine barely changes, reported as the iteration's time.
void BM_HeadlessStartUp(benchmark::State& state) {
    fs::path self = fs::canonical("/proc/self/exe");
    std::string binary = (self.parent_path() / "screwgame").string();
    fs::path work = fs::temp_directory_path() / ("pinwood_headless_start_" + std::to_string(getpid()));
    for (auto _ : state) {
        fs::remove_all(work);
        fs::create_directories(work);
        std::string script = (work / "quit.txt").string();
        std::ofstream(script) << "quit\n";
        pid_t pid = Spawn({binary, "--headless", "--script", script, "--data-dir", (work / "data").string()});
        if (!pid) {
            state.SkipWithError(("cannot start " + binary).c_str());
            return;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the headless run failed");
            return;
        }
        auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
        state.SetIterationTime(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    }
    fs::remove_all(work);
}
BENCHMARK(BM_HeadlessStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Manual time is what the iterations reported: wall for the window, CPU for the headless run.
    auto ms = [&](const char* name) { return 1e3 * reporter.manual[name]; };
    if (ms("BM_ColdStartToFirstFrame") > 0)
        bench::Figure("cold start to the first drawn frame under Xvfb",
                      bench::Text("%.0f ms", ms("BM_ColdStartToFirstFrame")),
                      "the software GL driver's context, about 70 ms (profile)", "<= 150 ms",
                      ms("BM_ColdStartToFirstFrame") <= 150);
    if (ms("BM_HeadlessStartUp") > 0)
        bench::Figure("headless start-up of the binary (start to first frame, CPU)",
                      bench::Text("%.1f ms", ms("BM_HeadlessStartUp")), "none measured", "<= 30 ms",
                      ms("BM_HeadlessStartUp") <= 30);
    benchmark::Shutdown();
    return 0;
}

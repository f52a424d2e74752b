// The headless binary replaying the heaviest level's solution (paced as a player who lets the board
// settle, paced_solution.h) as fast as it goes: game seconds of the script per wall second of the run,
// with the binary's start-up (a run whose script quits at once, timed in the same run) taken off, the
// fastest of each kind's runs. The
// level is the saved current level of a prepared data folder, so the binary opens it at launch (a level
// that offers a gift on starting has it turned down first). One play a run: a board played again in the
// same run does not always take the same course (its bodies come in another order), and on a level where
// a falling plank must hit a key, another course can lose.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/child_process.h"
#include "bench/figures.h"
#include "bench/heaviest_level.h"
#include "bench/paced_solution.h"
#include "bench/prepared_data.h"
#include "game/level.h"
#include "ui/gif_popup.h"

namespace {

namespace fs = std::filesystem;

double g_gameSeconds = 0;
// The fastest run of each kind (start-up alone, the replay): the replay's own share is a few milliseconds
// beside the start-up, and the fastest run is the one a busy neighbour disturbed least.
double g_fastest[2] = {1e9, 1e9};

struct Replay {
    std::string script;
    double gameSeconds = 0;
};

// Each tap runs one frame, then the paced wait after it (paced_solution.h).
Replay ReplayScript(int level, const bench::PacedSolution& paced) {
    Replay replay;
    std::ostringstream script;
    script.precision(9);
    auto wait = [&](double seconds) {
        script << "wait " << seconds << "\n";
        replay.gameSeconds += seconds;
    };
    wait(0.6);  // the board's entrance
    if (pinwood::Level::IsGiftStart(false, false, 0, level)) {
        // Such a level opens on the gift offer, turned down as a player would once the decline shows.
        using pinwood::GifPopup;
        wait(GifPopup::kPanelSeconds + GifPopup::kDeclineWaitSeconds + GifPopup::kDeclineGrowSeconds);
        script << "click ButtonGifLoseIt\n";
        replay.gameSeconds += 1.0 / 60;
        wait(0.6);
    }
    for (const bench::PacedTap& tap : paced.taps) {
        script << (tap.screw ? "tap-screw " : "tap-slot ") << tap.index << "\n";
        replay.gameSeconds += 1.0 / 60;
        wait(tap.waitAfter);
    }
    wait(4);  // the win and its popup
    script << "quit\n";
    replay.script = script.str();
    return replay;
}

int Wins(const fs::path& trace) {
    std::ifstream in(trace);
    std::string line;
    int wins = 0;
    while (std::getline(in, line))
        wins += line.find("\"ev\":\"win\"") != std::string::npos;
    return wins;
}

// replay: 1 the solution's play, 0 a script that quits at once (the start-up taken off).
void BM_HeadlessReplay(benchmark::State& state) {
    const int level = bench::ChooseHeaviestLevels().released;
    fs::path work = fs::temp_directory_path() / ("pinwood_headless_replay_" + std::to_string(getpid()));
    fs::create_directories(work);
    Replay replay =
        state.range(0) == 1 ? ReplayScript(level, bench::PaceSolution(level, false)) : Replay{"quit\n", 0};
    std::string script = (work / "script.txt").string(), data = (work / "data").string();
    std::ofstream(script) << replay.script;
    std::string binary = bench::GameBinary();
    if (state.range(0) == 1) {
        // Once, traced and untimed: the replay must win, or the figure would time something else.
        bench::PrepareDataFolder(data, level);
        std::string trace = (work / "trace.jsonl").string();
        bench::Run({binary, "--headless", "--script", script, "--data-dir", data, "--trace", trace});
        if (int wins = Wins(trace); wins != 1) {
            state.SkipWithError(
                ("the replay won " + std::to_string(wins) + " passes, trace kept in " + trace).c_str());
            return;
        }
        g_gameSeconds = replay.gameSeconds;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench::PrepareDataFolder(data, level);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        bench::Finished run = bench::Run({binary, "--headless", "--script", script, "--data-dir", data});
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (run.status != 0) {
            state.SkipWithError("the headless run failed");
            return;
        }
        state.SetIterationTime(seconds);
        g_fastest[state.range(0)] = std::min(g_fastest[state.range(0)], seconds);
    }
    fs::remove_all(work);
    state.SetLabel("Level_" + std::to_string(level));
}
BENCHMARK(BM_HeadlessReplay)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(11);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::ChooseHeaviestLevels();
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double start = g_fastest[0], run = g_fastest[1];
    if (!reporter.failed() && run < 1e9 && run > start && g_gameSeconds > 0) {
        double rate = g_gameSeconds / (run - start);
        bench::Figure(
            "headless replay of the heaviest level through the binary, game s per wall s, start-up "
            "excluded",
            bench::Text("%.0f (%.0f game s in %.0f ms)", rate, g_gameSeconds, 1e3 * (run - start)),
            bench::Text("start-up %.0f ms wall, taken off (the fastest of 33 runs each)", 1e3 * start),
            ">= 5000", rate >= 5000);
    }
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}

// The board at full size, headless: frames of the heaviest levels (rules, routines, tweens, skeletons and
// physics) against the very same bodies and joints stepped by Box2D alone, parking included (see
// headless_game.h), mid-game, at rest and drawn into a watched null device; a screw raised against none;
// building a level; and the released-heaviest level's stored solution, paced as a player who lets the board
// settle (paced_solution.h), replayed on the virtual clock as fast as it goes. The frame runs at the physics
// step (0.02 s), so each frame holds exactly one Box2D step. Figures are printed after the run; `--heaviest`
// only prints the measured choice of levels.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/figures.h"
#include "bench/headless_game.h"
#include "bench/heaviest_level.h"
#include "bench/paced_solution.h"
#include "engine/log/debug_log.h"
#include "game/level_loader.h"
#include "game/level_source.h"
#include "game/node.h"

using bench::FrameKind;
using bench::HeadlessGame;
using pinwood::GameController;

namespace {

constexpr int kFramesPerBatch = 250;  // 5 s of game time

int LevelOf(FrameKind kind) {
    bench::HeaviestLevels chosen = bench::ChooseHeaviestLevels();
    return kind == FrameKind::Released ? chosen.released
           : kind == FrameKind::AtRest ? chosen.atRest
                                       : chosen.drawn;
}

// kind: the FrameKind, on the level heaviest by it; game: 0 the raw Box2D floor, 1 whole frames of the game.
void HeaviestLevelFrame(benchmark::State& state) {
    const auto kind = static_cast<FrameKind>(state.range(0));
    const bool wholeFrames = state.range(1) == 1;
    HeadlessGame game(true);
    int n = LevelOf(kind);
    for (auto _ : state) {
        state.PauseTiming();
        bench::Prepare(game, n, kind);
        float parkBelowY = bench::ParkBelowY();
        state.ResumeTiming();
        if (wholeFrames)
            game.Frames(kFramesPerBatch);
        else
            for (int i = 0; i < kFramesPerBatch; ++i)
                bench::RawStep(parkBelowY);
    }
    state.SetLabel(bench::LevelName(n) + ", " + std::to_string(kFramesPerBatch) + " frames");
}
BENCHMARK(HeaviestLevelFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5);

// raised: 1 with one screw raised, so the planks it alone holds are outlined and its slots glow; 0 none.
// Whole frames drawn into the watched device, the board at rest, on the level heaviest drawn.
void RaisedScrewFrame(benchmark::State& state) {
    HeadlessGame game(true);
    int n = LevelOf(FrameKind::Drawn);
    pinwood::Level& level = game.Load(n);
    game.runtime.Advance(2);  // at rest
    game.Watch(true);
    if (state.range(0) == 1) {
        game.Tap(*level.Screws[0]);
        game.runtime.Advance(0.5f);  // the raise has played
    }
    for (auto _ : state)
        game.Frames(kFramesPerBatch);
    state.SetLabel(bench::LevelName(n) + (state.range(0) ? ", screw 0 raised" : ", none raised"));
}
BENCHMARK(RaisedScrewFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);

// The rope and curve demonstration board (tests/levels/demo/Level_3: ropes, wires and curved pieces) drawn
// at rest into the watched device; its floor is the plain board of the same number drawn the same way.
// demo: 1 the demonstration board, 0 the game's own Level_3.
void RopeBoardFrame(benchmark::State& state) {
    const bool demo = state.range(0) == 1;
    if (demo &&
        !pinwood::LevelSource::UseFolder(std::filesystem::path(PW_SOURCE_DIR) / "tests/levels/demo")) {
        state.SkipWithError("no tests/levels/demo");
        return;
    }
    {
        HeadlessGame game(true);
        game.Load(3);
        game.runtime.Advance(2);
        game.Watch(true);
        for (auto _ : state)
            game.Frames(kFramesPerBatch);
    }
    pinwood::LevelSource::UseContent();
    state.SetLabel(demo ? "demo Level_3" : "Level_3");
}
BENCHMARK(RopeBoardFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);

// The floor of a load: reading and checking the level's file, which every load does first.
void ReadHeaviestLevel(benchmark::State& state) {
    HeadlessGame game(false);
    int n = LevelOf(FrameKind::Released);
    for (auto _ : state)
        benchmark::DoNotOptimize(pinwood::LevelLoader::Read(n));
    state.SetLabel(bench::LevelName(n));
}
BENCHMARK(ReadHeaviestLevel)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);

// look: the screw look worn (0 is the default look).
void LoadHeaviestLevel(benchmark::State& state) {
    HeadlessGame game(false);
    int n = LevelOf(FrameKind::Released);
    GameController::screwType = static_cast<pinwood::ScrewType>(state.range(0));
    for (auto _ : state) {
        game.controller->LoadLevel(n, true);
        state.PauseTiming();
        game.runtime.Frame(engine::Runtime::kFrame);  // the old board is swept, the new one starts
        state.ResumeTiming();
    }
    state.SetLabel(bench::LevelName(n) + ", screw look " + std::to_string(state.range(0)));
    GameController::screwType = pinwood::ScrewType::Normal;
}
BENCHMARK(LoadHeaviestLevel)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);

// The stored solution as the automation script plays it: 0.3 s after a screw tap, 0.5 s after a slot tap,
// 4 s for the win. device: 1 with the (unwatched) null device, as the headless binary runs.
double g_replayGameSeconds = 0;
// Each play on a game of its own, made untimed: a board played again in the same game does not always take
// the same course (see headless_replay.cpp).
void ReplaySolution(benchmark::State& state) {
    int n = LevelOf(FrameKind::Released);
    const bool device = state.range(0) == 1;
    bench::PacedSolution paced = bench::PaceSolution(n, device);
    if (!paced.won) {
        state.SkipWithError("the solution did not win");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<HeadlessGame>(device);
        pinwood::Level& level = game->Load(n);
        state.ResumeTiming();
        for (const bench::PacedTap& tap : paced.taps) {
            if (tap.screw)
                game->Tap(*level.Screws.at(tap.index));
            else
                game->Tap(*level.Nodes.at(tap.index));
            game->runtime.Advance(static_cast<float>(tap.waitAfter));
        }
        game->runtime.Advance(4);
        g_replayGameSeconds = paced.seconds() + 4;
        bool won = game->controller->currentState == GameController::State::Waiting;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
        if (!won) {
            state.SkipWithError("the solution did not win");
            break;
        }
    }
    state.SetLabel(bench::LevelName(n));
}
BENCHMARK(ReplaySolution)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(3);

void PrintFigures(bench::MedianReporter& reporter) {
    auto& s = reporter.seconds;
    using bench::Figure, bench::Text;
    auto perFrame = [](double seconds) { return 1e6 * seconds / kFramesPerBatch; };
    auto frame = [&](FrameKind kind, int game) {
        return s[Text("HeaviestLevelFrame/%d/%d", static_cast<int>(kind), game)];
    };
    bench::HeaviestLevels chosen = bench::ChooseHeaviestLevels();
    if (double raw = frame(FrameKind::Released, 0), game = frame(FrameKind::Released, 1); raw > 0 && game > 0)
        Figure(
            "headless frame / matched raw Box2D step, released, heaviest level",
            Text("%.2f (%.1f us, %s)", game / raw, perFrame(game), bench::LevelName(chosen.released).c_str()),
            Text("raw Box2D step with parking %.1f us", perFrame(raw)), "<= 1.1", game / raw <= 1.1);
    if (double raw = frame(FrameKind::AtRest, 0), game = frame(FrameKind::AtRest, 1); raw > 0 && game > 0)
        Figure("headless frame minus matched raw Box2D step, at rest, heaviest level",
               Text("%.2f us (%.2f us, %s)", perFrame(game - raw), perFrame(game),
                    bench::LevelName(chosen.atRest).c_str()),
               Text("raw Box2D step %.2f us", perFrame(raw)), "<= 0.5 us", perFrame(game - raw) <= 0.5);
    if (double raw = frame(FrameKind::Drawn, 0), game = frame(FrameKind::Drawn, 1); raw > 0 && game > 0)
        Figure("headless frame with the device watched / matched raw Box2D step, heaviest drawn level",
               Text("%.2f (%.1f us, %s)", game / raw, perFrame(game), bench::LevelName(chosen.drawn).c_str()),
               Text("raw Box2D step with parking %.1f us", perFrame(raw)), "<= 2.0", game / raw <= 2.0);
    if (double plain = s["RaisedScrewFrame/0"], raised = s["RaisedScrewFrame/1"]; plain > 0 && raised > 0)
        Figure("drawn frame of the heaviest drawn level with a screw raised and its cues / none raised",
               Text("%.2f (%.1f us)", raised / plain, perFrame(raised)),
               Text("none raised %.1f us", perFrame(plain)), "<= 1.1", raised / plain <= 1.1);
    if (double plain = s["RopeBoardFrame/0"], rope = s["RopeBoardFrame/1"]; plain > 0 && rope > 0)
        Figure(
            "rope and curve demonstration board (tests/levels/demo/Level_3) drawn / the plain board of the "
            "same "
            "number drawn",
            Text("%.2f (%.1f us)", rope / plain, perFrame(rope)), Text("Level_3 %.1f us", perFrame(plain)),
            "<= 1.5", rope / plain <= 1.5);
    if (double load = s["LoadHeaviestLevel/0"]; load > 0)
        Figure("LoadLevel of the heaviest level",
               Text("%.3f ms (%s)", 1e3 * load, bench::LevelName(chosen.released).c_str()),
               Text("reading its file %.3f ms", 1e3 * s["ReadHeaviestLevel"]), "<= 1 ms", load <= 1e-3);
    if (double plain = s["LoadHeaviestLevel/0"], dressed = s["LoadHeaviestLevel/7"]; plain > 0 && dressed > 0)
        Figure("LoadLevel of the heaviest level with screw look 7 / plain",
               Text("%.2f (%.3f ms)", dressed / plain, 1e3 * dressed), Text("plain %.3f ms", 1e3 * plain),
               "<= 1.1", dressed / plain <= 1.1);
    if (double replay = s["ReplaySolution/1"]; replay > 0 && g_replayGameSeconds > 0) {
        double rate = g_replayGameSeconds / replay;
        Figure("headless replay of the heaviest level's solution (the binary's frame), game s per CPU s",
               Text("%.0f (%s)", rate, bench::LevelName(chosen.released).c_str()),
               Text("%.0f without a device", g_replayGameSeconds / s["ReplaySolution/0"]), ">= 1000",
               rate >= 1000);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--heaviest") == 0) {
        engine::Debug::SetStderrEnabled(false);
        bench::HeaviestLevels chosen = bench::ChooseHeaviestLevels();
        std::printf("%d,%d,%d,%d\n", chosen.released, chosen.atRest, chosen.drawn, chosen.idle);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    bench::ChooseHeaviestLevels();  // before any benchmark's game: one runtime lives at a time
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintFigures(reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}

// The board at full size, headless: one frame of the largest authored level (rules, routines, tweens,
// skeletons and physics; and again with drawing into the null device, as the headless binary does) against
// a raw Box2D step of the very same bodies and joints; building that level; and Level_10's solution
// replayed on the virtual clock as fast as it goes (with and without drawing). The frame runs at the
// physics step (0.02 s), so each frame holds exactly one Box2D step. Figures are printed after the run.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/figures.h"
#include "bench/largest_level.h"
#include "engine/app/headless_driver.h"
#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/level_loader.h"
#include "game/node.h"
#include "game/screw.h"

using namespace engine;
using pinwood::GameController;

namespace {

constexpr int kFramesPerBatch = 250;  // 5 s of game time

using bench::LargestLevel;

// The game as the binary runs it headless, minus the screens: a camera, the controller and a level.
struct Game {
    /// Without a driver there is no render device and nothing is drawn.
    std::unique_ptr<HeadlessDriver> driver;
    Runtime runtime;
    GameController* controller = nullptr;

    explicit Game(bool draw) : driver(draw ? std::make_unique<HeadlessDriver>() : nullptr) {
        Prefs::OpenInMemory();
        auto& camera = GameObject::Create("Main Camera");
        camera.transform().SetLocalPosition({0, 0, -10});
        camera.AddComponent<Camera>().orthographicSize = 5;
        controller = &GameObject::Create("GameController").AddComponent<GameController>();
        runtime.Frame(Runtime::kFrame);
    }
    pinwood::Level& Load(int n) {
        controller->LoadLevel(n, false);
        runtime.Frame(Runtime::kFrame);
        return *controller->currentLevel;
    }
    /// Mid-game: every other screw leaves the board, so planks swing and fall into each other.
    void Release() {
        pinwood::Level& level = *controller->currentLevel;
        for (size_t i = 0; i < level.Screws.size(); i += 2)
            level.Screws[i]->AddNode(nullptr);
    }
    void Tap(const Component& piece) {
        Vec2 at = Camera::main()->WorldToScreenPoint(piece.transform().position().xy());
        Input::QueueEvent({PointerEvent::Kind::Down, at});
        Input::QueueEvent({PointerEvent::Kind::Up, at});
        runtime.Frame(Runtime::kFrame);
    }
};

// through: 0 a raw Box2D step of the level's world, 1 a whole frame of the game without drawing, 2 with.
void LargestLevelFrame(benchmark::State& state) {
    const bool wholeFrames = state.range(0) >= 1;
    Game game(state.range(0) == 2);
    int n = LargestLevel();
    for (auto _ : state) {
        state.PauseTiming();
        game.Load(n);
        game.Release();
        b2World& world = PhysicsWorld::Instance().world();
        state.ResumeTiming();
        for (int i = 0; i < kFramesPerBatch; ++i) {
            if (wholeFrames)
                game.runtime.Frame(Time::fixedDeltaTime);
            else
                world.Step(Time::fixedDeltaTime, PhysicsWorld::kVelocityIterations,
                           PhysicsWorld::kPositionIterations);
        }
    }
    state.SetLabel("Level_" + std::to_string(n) + ", " + std::to_string(kFramesPerBatch) + " frames");
}

// look: the screw look worn (0 is the default look).
void LoadLargestLevel(benchmark::State& state) {
    Game game(false);
    int n = LargestLevel();
    GameController::screwType = static_cast<pinwood::ScrewType>(state.range(0));
    for (auto _ : state) {
        game.controller->LoadLevel(n, true);
        state.PauseTiming();
        game.runtime.Frame(Runtime::kFrame);  // the old board is swept, the new one starts
        state.ResumeTiming();
    }
    state.SetLabel("Level_" + std::to_string(n) + ", screw look " + std::to_string(state.range(0)));
    GameController::screwType = pinwood::ScrewType::Normal;
}

// The solution as the automation script plays it: 0.3 s after a screw tap, 3 s after a slot tap.
// draw: 1 into the null device, as the headless binary does.
double g_replayGameSeconds = 0;
void ReplayLevel10(benchmark::State& state) {
    std::ifstream file(Resources::root() / "Levels" / "Level_10.json");
    nlohmann::json solution = nlohmann::json::parse(file)["solution"];
    Game game(state.range(0) == 1);
    for (auto _ : state) {
        state.PauseTiming();
        pinwood::Level& level = game.Load(10);
        state.ResumeTiming();
        double played = 0;
        for (const auto& tap : solution) {
            bool screw = tap.contains("screw");
            int index = tap[screw ? "screw" : "slot"];
            if (screw)
                game.Tap(*level.Screws[index]);
            else
                game.Tap(*level.Nodes[index]);
            float wait = screw ? 0.3f : 3.0f;
            game.runtime.Advance(wait);
            played += Runtime::kFrame + wait;
        }
        game.runtime.Advance(2);
        played += 2;
        g_replayGameSeconds = played;
        if (game.controller->currentState != GameController::State::Waiting) state.SkipWithError("not won");
    }
}

BENCHMARK(LargestLevelFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5);
// raised: 1 with one screw raised, so the planks it alone holds are outlined and its slots glow; 0 none.
// watched: 1 draws every frame into the null device as a window would; 0 leaves it unwatched, as the
// headless game does. Whole frames, the board at rest.
void RaisedScrewFrame(benchmark::State& state) {
    Game game(true);
    game.driver->device().SetWatched(state.range(1) == 1);
    int n = LargestLevel();
    pinwood::Level& level = game.Load(n);
    game.runtime.Advance(2);  // at rest
    if (state.range(0) == 1) {
        game.Tap(*level.Screws[0]);
        game.runtime.Advance(0.5f);  // the raise has played
    }
    for (auto _ : state)
        for (int i = 0; i < kFramesPerBatch; ++i)
            game.runtime.Frame(Time::fixedDeltaTime);
    state.SetLabel("Level_" + std::to_string(n) + (state.range(0) ? ", screw 0 raised" : ", none raised") +
                   (state.range(1) ? ", watched" : ""));
}
BENCHMARK(RaisedScrewFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5);

// The floor of a load: reading and checking the level's file, which every load does first.
void ReadLargestLevel(benchmark::State& state) {
    Game game(false);
    int n = LargestLevel();
    for (auto _ : state)
        benchmark::DoNotOptimize(pinwood::LevelLoader::Read(n));
    state.SetLabel("Level_" + std::to_string(n));
}

BENCHMARK(ReadLargestLevel)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(LoadLargestLevel)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(ReplayLevel10)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& s = reporter.seconds;
    using bench::Figure, bench::Text;
    double raw = s["LargestLevelFrame/0"];
    if (raw > 0) {
        std::string floor = Text("raw Box2D step %.1f us", 1e6 * raw / kFramesPerBatch);
        if (double frame = s["LargestLevelFrame/1"]; frame > 0)
            Figure("headless frame of the largest level / raw Box2D step, no drawing",
                   Text("%.2f (%.1f us)", frame / raw, 1e6 * frame / kFramesPerBatch), floor, "<= 1.25",
                   frame / raw <= 1.25);
        if (double frame = s["LargestLevelFrame/2"]; frame > 0)
            Figure("the same with the headless binary's drawing",
                   Text("%.2f (%.1f us)", frame / raw, 1e6 * frame / kFramesPerBatch), floor, "<= 1.4",
                   frame / raw <= 1.4);
    }
    if (double plain = s["RaisedScrewFrame/0/1"], raised = s["RaisedScrewFrame/1/1"]; plain > 0 && raised > 0)
        Figure("drawn frame of the largest level with a screw raised and its cues / none raised",
               Text("%.2f (%.1f us)", raised / plain, 1e6 * raised / kFramesPerBatch),
               Text("none raised %.1f us", 1e6 * plain / kFramesPerBatch), "<= 1.1", raised / plain <= 1.1);
    if (double load = s["LoadLargestLevel/0"]; load > 0)
        Figure("LoadLevel of the largest level", Text("%.3f ms", 1e3 * load),
               Text("reading its file %.3f ms", 1e3 * s["ReadLargestLevel"]), "<= 1 ms", load <= 1e-3);
    if (double plain = s["LoadLargestLevel/0"], dressed = s["LoadLargestLevel/7"]; plain > 0 && dressed > 0)
        Figure("LoadLevel of the largest level with screw look 7 / plain",
               Text("%.2f (%.3f ms)", dressed / plain, 1e3 * dressed), Text("plain %.3f ms", 1e3 * plain),
               "<= 1.1", dressed / plain <= 1.1);
    if (double replay = s["ReplayLevel10/1"]; replay > 0) {
        double rate = g_replayGameSeconds / replay;
        Figure("headless replay of Level_10 (the binary's frame), game s per CPU s", Text("%.0f", rate),
               Text("%.0f without a device", g_replayGameSeconds / s["ReplayLevel10/0"]), ">= 1000",
               rate >= 1000);
    }
    benchmark::Shutdown();
    return 0;
}

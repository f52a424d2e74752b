// The board at full size, headless: one frame of the largest authored level (rules, routines, tweens,
// skeletons and physics; and again with drawing into the null device, as the headless binary does) against
// a raw Box2D step of the very same bodies and joints; building that level; and Level_10's solution
// replayed on the virtual clock as fast as it goes (with and without drawing). The frame runs at the
// physics step (0.02 s), so each frame holds exactly one Box2D step. Ratios and game seconds per wall
// second are printed after the run.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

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
#include "game/node.h"
#include "game/screw.h"

using namespace engine;
using pinwood::GameController;

namespace {

constexpr int kFramesPerBatch = 250;  // 5 s of game time

// The level with the most pieces among the authored files.
int LargestLevel() {
    int best = 1;
    size_t most = 0;
    for (int n = 1; n <= 80; ++n) {
        std::ifstream file(Resources::root() / "Levels" / ("Level_" + std::to_string(n) + ".json"));
        if (!file) continue;
        nlohmann::json level = nlohmann::json::parse(file, nullptr, false);
        if (level.is_discarded()) continue;
        size_t pieces = level["slots"].size() + level["planks"].size() + level["screws"].size();
        if (pieces > most) most = pieces, best = n;
    }
    return best;
}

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
BENCHMARK(LoadLargestLevel)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(ReplayLevel10)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(3);

// Keeps each benchmark's median time per iteration (CPU time: the machine is shared).
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            seconds[name] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& s = reporter.seconds;
    double raw = s["LargestLevelFrame/0"];
    for (const char* which : {"LargestLevelFrame/1", "LargestLevelFrame/2"})
        if (raw > 0 && s[which] > 0)
            std::printf("%s (%s): %.1f us a frame, raw Box2D step %.1f us, ratio %.2f (goal 1.5 or less)\n",
                        which, which[18] == '1' ? "no drawing" : "drawing", 1e6 * s[which] / kFramesPerBatch,
                        1e6 * raw / kFramesPerBatch, s[which] / raw);
    double plain = s["LoadLargestLevel/0"], dressed = s["LoadLargestLevel/7"];
    if (plain > 0 && dressed > 0)
        std::printf(
            "LoadLevel of the largest level: %.3f ms, with screw look 7 %.3f ms, ratio %.2f (goals 2 ms "
            "or less, ratio 1.1 or less)\n",
            1e3 * plain, 1e3 * dressed, dressed / plain);
    for (const char* which : {"ReplayLevel10/0", "ReplayLevel10/1"})
        if (s[which] > 0)
            std::printf(
                "%s (%s): %.1f game s in %.1f ms, %.0f game seconds per wall second (goal 500 or more)\n",
                which, which[14] == '0' ? "no drawing" : "drawing", g_replayGameSeconds, 1e3 * s[which],
                g_replayGameSeconds / s[which]);
    benchmark::Shutdown();
    return 0;
}

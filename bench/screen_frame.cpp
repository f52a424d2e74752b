// One frame of the game screen as the player sees it: the largest level on the board, the HUD over it, in a
// real 540 x 960 SDL window (run under Xvfb on a machine without a display). Each iteration is one whole
// runtime frame, input to present. Reported in milliseconds, median and 99th percentile: the main thread's
// CPU time per frame (the game's own work and the draw calls) and the whole process's (which adds the
// threads of a software GL rasteriser, on a machine without a GPU). Argument 1 runs the same screen under a
// rewarded video's overlay, side by side with argument 0 (the screen alone).

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/section_settings.h"
#include "engine/app/application.h"
#include "engine/app/runtime.h"
#include "engine/app/window_driver.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "game/game_controller.h"
#include "game/level_loader.h"
#include "platform/ads/ad_video_overlay.h"
#include "ui/screen_layout.h"

namespace {

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(q * values.size()))];
}

// The level with the most pieces among those that exist.
int LargestLevel() {
    int best = 1;
    size_t most = 0;
    for (int n = 1; n <= pinwood::SectionSettings::TotalLevel; ++n) {
        auto data = pinwood::LevelLoader::Read(n);
        if (!data) continue;
        size_t pieces = data->planks.size() + data->screws.size() + data->slots.size();
        if (pieces > most) most = pieces, best = n;
    }
    return best;
}

void BM_GameScreenFrame(benchmark::State& state) {
    engine::Prefs::OpenInMemory();
    engine::Runtime runtime;
    engine::WindowDriver window(
        {.title = "Pinwood", .width = 540, .height = 960, .vsync = false, .audio = false});
    if (!window.ok()) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    int level = LargestLevel();
    pinwood::SectionSettings::SetCurrentLevel(level);
    // The game's own scene: camera, game controller, then the screens.
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto& levels = engine::GameObject::Create("Levels");
    auto& game = engine::GameObject::Create("GameController").AddComponent<pinwood::GameController>();
    game.levelParent = levels;
    pinwood::ScreenLayout::Build(camera);
    if (state.range(0) == 1) {
        // A video that outlasts the run: the overlay stays on screen for every measured frame.
        auto& host = engine::GameObject::Create("AdsHost");
        platform::AdVideoOverlay::Play(host, "SimMediation", 1e6f, false, [](bool) {});
    }
    for (int i = 0; i < 120; ++i) {  // let the planks settle and every texture load
        window.PollEvents();
        runtime.Frame(engine::Runtime::kFrame);
    }

    std::vector<double> thread, process;
    for (auto _ : state) {
        double t0 = CpuMs(CLOCK_THREAD_CPUTIME_ID), p0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        window.PollEvents();
        runtime.Frame(engine::Runtime::kFrame);
        thread.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - t0);
        process.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - p0);
    }
    state.counters["level"] = level;
    state.counters["video_overlay"] = static_cast<double>(state.range(0));
    state.counters["main_ms_median"] = Percentile(thread, 0.5);
    state.counters["main_ms_p99"] = Percentile(thread, 0.99);
    state.counters["process_ms_median"] = Percentile(process, 0.5);
    state.counters["process_ms_p99"] = Percentile(process, 0.99);
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();

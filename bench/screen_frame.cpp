// One frame of the game screen as the player sees it: the heaviest drawn level on the board, the HUD over it,
// in a real 540 x 960 SDL window (run under Xvfb on a machine without a display). Each iteration is one whole
// runtime frame, input to present. Reported in milliseconds, median and 99th percentile: the main thread's
// CPU time per frame outside the present (the game's own work and the draw calls), the present itself, and
// the whole process's (which adds the threads of a software GL rasteriser, on a machine without a GPU).
// The first argument 1 runs the same screen under a rewarded video's overlay, side by side with 0 (the
// screen alone); the second names SDL's driver, 0 opengl and 1 software; the third 0 the settled board, 1
// the board in motion (every other screw let go, two seconds of frames).
//
// The level list is measured against the game screen in the same run: first the game screen's frames, then
// the list's while real drags fling it from end to end and back, rows recycling as they go.

#include <benchmark/benchmark.h>
#include <time.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/concrete_services.h"
#include "bench/figures.h"
#include "bench/heaviest_level.h"
#include "core/section_settings.h"
#include "engine/app/application.h"
#include "engine/app/runtime.h"
#include "engine/app/window_driver.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/store/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/level_loader.h"
#include "game/screw.h"
#include "platform/ads/ad_video_overlay.h"
#include "services/bridge.h"
#include "services/cross_ads_manager.h"
#include "tests/support/loopback_server.h"
#include "ui/list_level.h"
#include "ui/main_menu.h"
#include "ui/screen_layout.h"
#include "ui/ui_controller.h"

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

struct FrameTimes {
    std::vector<double> thread, present, process;  // thread: the main thread outside the present
    double draws = 0, calls = 0;                   // renderers' draws and the renderer calls they made
    double pixelsGathered = 0, pixelsDrawn = 0;    // the draws' pixels all together, and those drawn
};

// The game's own scene in a window: camera, game controller, then the screens, with the heaviest drawn level
// on the board.
struct GameInWindow {
    explicit GameInWindow(engine::RendererChoice renderer = engine::RendererChoice::OpenGL)
        : window({.title = "Pinwood",
                  .width = 540,
                  .height = 960,
                  .vsync = false,
                  .audio = false,
                  .renderer = renderer}) {}
    engine::Runtime runtime;
    engine::WindowDriver window;
    pinwood::UIController* ui = nullptr;
    int level = 0;

    bool Build() {
        if (!window.ok()) return false;
        level = bench::ChooseHeaviestLevels().drawn;
        pinwood::SectionSettings::SetCurrentLevel(level);
        auto& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.transform().SetLocalPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        auto& levels = engine::GameObject::Create("Levels");
        auto& game = engine::GameObject::Create("GameController").AddComponent<pinwood::GameController>();
        game.levelParent = levels;
        ui = &pinwood::ScreenLayout::Build(camera);
        return true;
    }
    /// Lets the planks settle and every texture load.
    void Settle() { Frames(120); }
    void Frame() {
        window.PollEvents();
        runtime.Frame(engine::Runtime::kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    /// One frame, timed.
    void TimedFrame(FrameTimes& times) {
        double t0 = CpuMs(CLOCK_THREAD_CPUTIME_ID), p0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        Frame();
        double present = 1e3 * window.device()->lastPresentSeconds();
        times.thread.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - t0 - present);
        times.present.push_back(present);
        times.process.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - p0);
        times.draws += window.device()->lastDraws();
        times.calls += window.device()->lastDrawCalls();
        times.pixelsGathered += window.device()->lastPixelsGathered();
        times.pixelsDrawn += window.device()->lastPixelsDrawn();
    }
};

void Report(benchmark::State& state, const std::string& prefix, const FrameTimes& times) {
    state.counters[prefix + "main_ms_median"] = Percentile(times.thread, 0.5);
    state.counters[prefix + "main_ms_p99"] = Percentile(times.thread, 0.99);
    state.counters[prefix + "present_ms_median"] = Percentile(times.present, 0.5);
    state.counters[prefix + "present_ms_p99"] = Percentile(times.present, 0.99);
    state.counters[prefix + "process_ms_median"] = Percentile(times.process, 0.5);
    state.counters[prefix + "process_ms_p99"] = Percentile(times.process, 0.99);
    state.counters[prefix + "calls_per_draw"] = times.draws > 0 ? times.calls / times.draws : 0;
    const double frames = static_cast<double>(std::max<size_t>(1, times.thread.size()));
    state.counters[prefix + "draws_per_frame"] = times.draws / frames;
    state.counters[prefix + "pixels_gathered_per_frame"] = times.pixelsGathered / frames;
    state.counters[prefix + "pixels_drawn_per_frame"] = times.pixelsDrawn / frames;
}

void BM_GameScreenFrame(benchmark::State& state) {
    engine::Prefs::OpenInMemory();
    GameInWindow game(state.range(1) == 0 ? engine::RendererChoice::OpenGL
                                          : engine::RendererChoice::Software);
    if (!game.Build()) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    if (state.range(0) == 1) {
        // A video that outlasts the run: the overlay stays on screen for every measured frame.
        auto& host = engine::GameObject::Create("AdsHost");
        platform::AdVideoOverlay::Play(host, "SimMediation", 1e6f, false, [](bool) {});
    }
    game.Settle();
    if (state.range(2) == 1) {
        // In motion: every other screw leaves the board, so planks swing and fall through the frames.
        pinwood::Level& level = *pinwood::GameController::Instance()->currentLevel;
        for (size_t i = 0; i < level.Screws.size(); i += 2)
            level.Screws[i]->AddNode(nullptr);
    }
    FrameTimes times;
    for (auto _ : state)
        game.TimedFrame(times);
    state.counters["level"] = game.level;
    state.counters["video_overlay"] = static_cast<double>(state.range(0));
    Report(state, "", times);
}
BENCHMARK(BM_GameScreenFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 0, 0});
// Two seconds of planks falling, with each renderer.
BENCHMARK(BM_GameScreenFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120)
    ->Args({0, 0, 1})
    ->Args({0, 1, 1});

// A fling as a finger makes it: down, four quick moves of 60 pixels, up; the next one starts once the list
// has slowed to a crawl, turning back at either end.
class Flinger {
  public:
    explicit Flinger(engine::ScrollList& list) : list_(list) {}
    void Step() {
        engine::Vec2 at = engine::RectTransform::Of(list_.gameObject()).ScreenBounds().center();
        if (phase_ == 0) {
            if (std::abs(list_.velocity()) > kCrawl) return;
            if (list_.scrollPosition() >= list_.maxScroll() && direction_ < 0) direction_ = 1, ++ends_;
            if (list_.scrollPosition() <= 0 && direction_ > 0) direction_ = -1, ++ends_;
            engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
        } else if (phase_ <= 4) {
            engine::Input::QueueEvent(
                {engine::PointerEvent::Kind::Move, at + engine::Vec2{0, direction_ * 60.0f * phase_}});
        } else {
            engine::Input::QueueEvent(
                {engine::PointerEvent::Kind::Up, at + engine::Vec2{0, direction_ * 240.0f}});
            ++flings_;
        }
        phase_ = (phase_ + 1) % 6;
    }
    int flings() const { return flings_; }
    /// How often it reached an end and turned.
    int ends() const { return ends_; }

  private:
    static constexpr float kCrawl = 200;  // canvas units per second
    engine::ScrollList& list_;
    int phase_ = 0, flings_ = 0, ends_ = 0;
    float direction_ = -1;  // screen y: upwards scrolls towards the bottom of the list
};

void BM_LevelListFlingFrame(benchmark::State& state) {
    engine::Prefs::OpenInMemory();
    GameInWindow game;
    if (!game.Build()) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    game.Settle();
    FrameTimes screen, list;
    for (int i = 0; i < 600; ++i)
        game.TimedFrame(screen);
    game.ui->OpenListLevel();
    game.Settle();
    engine::ScrollList& scroller = *game.ui->listLevel->scroller;
    Flinger flinger(scroller);
    for (auto _ : state) {
        flinger.Step();
        game.TimedFrame(list);
    }
    Report(state, "game_", screen);
    Report(state, "list_", list);
    state.counters["p99_ratio"] = Percentile(list.thread, 0.99) / Percentile(screen.thread, 0.99);
    state.counters["flings"] = flinger.flings();
    state.counters["ends"] = flinger.ends();
}
BENCHMARK(BM_LevelListFlingFrame)->Unit(benchmark::kMillisecond)->Iterations(1200);

// The main menu idle (nothing to promote), then the same menu while its promotion plays one cached video and
// five more download from a loopback server that trickles them out for longer than the measured frames.
void BM_MainMenuCrossAdsFrame(benchmark::State& state) {
    engine::Prefs::OpenInMemory();
    std::string data = "/tmp/pinwood-bench-XXXXXX";
    if (!mkdtemp(data.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::Application::SetPersistentDataPath(data);
    testsupport::LoopbackServer server;
    server.Route("/video.mp4",
                 testsupport::LoopbackServer::Reply().Body(std::string(2u << 20, 'v')).Trickle(8192, 40));
    pinwood::CrossAdsManager::limits.concurrentDownloads = 5;
    {
        GameInWindow game;
        if (!game.Build()) {
            state.SkipWithError("no window (run under xvfb-run)");
            return;
        }
        pinwood::Bridge::Instance();
        pinwood::CrossAdsManager& cross = *pinwood::CrossAdsManager::Instance();
        game.Frames(2);
        game.ui->OpenMainMenu();
        game.Settle();
        FrameTimes idle, busy;
        for (int i = 0; i < 600; ++i)
            game.TimedFrame(idle);

        std::filesystem::copy_file(engine::Resources::root() / "CrossAds/promo_1.mp4", data + "/cache1.mp4");
        cross.SaveCrossAdsInfo({1, server.Url("/video.mp4"), "https://store.example/1", "Oak Tower"}, 0);
        std::string list;
        for (int id = 1; id <= 6; ++id) {
            if (id > 1) list += ';';
            std::string n = std::to_string(id);
            list.append(n).append("-").append(server.Url("/video.mp4")).append("-https://store.example/");
            list.append(n).append("-Game");
        }
        cross.InitCrossAds(list);
        game.Frames(2);
        game.ui->mainMenu->GetComponent<pinwood::MainMenu>()->crossAds->ShowCrossAds();
        game.Frames(60);
        for (auto _ : state)
            game.TimedFrame(busy);
        state.counters["downloading_at_end"] = cross.downloadsInFlight();
        state.counters["video_frames"] = cross.videoPlayer->framesShown();
        Report(state, "idle_", idle);
        Report(state, "busy_", busy);
        state.counters["p99_ratio"] = Percentile(busy.thread, 0.99) / Percentile(idle.thread, 0.99);
    }
    pinwood::CrossAdsManager::limits = {};
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MainMenuCrossAdsFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    pinwood::ConcreteServices::Choose();
    bench::ChooseHeaviestLevels();  // before the window's runtime: one runtime lives at a time
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    using bench::Figure, bench::Text;
    auto& counters = reporter.counters;
    for (auto [name, driver] :
         {std::pair{"BM_GameScreenFrame/0/0/0", "opengl"}, {"BM_GameScreenFrame/0/1/0", "software"}}) {
        auto& c = counters[name];
        if (!c.count("main_ms_p99")) continue;
        Figure(
            Text("rendered frame, main-thread CPU outside the present, p99 (%s)", driver),
            Text("%.2f ms", c["main_ms_p99"]),
            Text("present %.2f ms p99, whole process %.2f ms p99", c["present_ms_p99"], c["process_ms_p99"]),
            "<= 0.5 ms", c["main_ms_p99"] <= 0.5);
    }
    for (auto [name, board] : {std::pair{"BM_GameScreenFrame/0/1/0", "settled"},
                               {"BM_GameScreenFrame/0/1/1", "in motion (every other screw out)"}}) {
        if (auto& c = counters[name]; c.count("process_ms_p99"))
            Figure(Text("window, `--renderer software`, heaviest drawn level %s: frame p99", board),
                   Text("%.2f ms", c["process_ms_p99"]),
                   Text("median %.2f ms, present %.2f ms p99", c["process_ms_median"], c["present_ms_p99"]),
                   "<= 16.7 ms", c["process_ms_p99"] <= 16.7);
    }
    for (auto [name, board] : {std::pair{"BM_GameScreenFrame/0/0/0", "settled"},
                               {"BM_GameScreenFrame/0/0/1", "in motion (every other screw out)"}}) {
        auto& c = counters[name];
        if (c.count("calls_per_draw"))
            Figure(Text("draw calls a frame, heaviest drawn level %s, against one a draw as before", board),
                   Text("%.2f (%.0f of %.0f draws)", c["calls_per_draw"],
                        c["calls_per_draw"] * c["draws_per_frame"], c["draws_per_frame"]),
                   "one renderer call a draw", "<= 0.6", c["calls_per_draw"] <= 0.6);
        if (double gathered = c["pixels_gathered_per_frame"]; gathered > 0) {
            const double screen = 540.0 * 960.0, ratio = c["pixels_drawn_per_frame"] / gathered;
            Figure(
                Text(
                    "drawn pixels a frame, heaviest drawn level %s, against every draw drawn whole as before",
                    board),
                Text("%.2f (%.2f screens a frame)", ratio, c["pixels_drawn_per_frame"] / screen),
                Text("every draw whole %.2f screens", gathered / screen), "<= 0.6", ratio <= 0.6);
        }
    }
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}

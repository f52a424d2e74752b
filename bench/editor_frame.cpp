// One frame of the workshop's editor with the heaviest drawn level as the board being edited, headless with
// the null device watched (what a window draws, without the window). Reported in milliseconds, median and
// 99th percentile, of the main thread's CPU and of real time: a plank dragged across the board (the board
// built again every frame), and the board standing still while the level checker judges it in a child
// process (an edit each second starts a new check, so one runs, or is being started, through the frames).

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/concrete_services.h"
#include "bench/figures.h"
#include "bench/headless_game.h"
#include "bench/heaviest_level.h"
#include "engine/app/hand_offs.h"
#include "engine/resources/resources.h"
#include "ui/editor_screen.h"
#include "ui/screen_layout.h"
#include "ui/ui_controller.h"
#include "ui/workshop_screen.h"

namespace {

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(q * values.size()))];
}

// The heaviest drawn level as board 1 of a workshop folder of its own, open in the editor.
pinwood::EditorScreen* OpenEditor(bench::HeadlessGame& game, const std::filesystem::path& folder, int level) {
    std::filesystem::create_directories(folder);
    auto text = engine::Resources::LoadText("Levels/Level_" + std::to_string(level));
    if (!text) return nullptr;
    nlohmann::json board = nlohmann::json::parse(*text);
    board.erase("clip_win_normal");
    std::ofstream(folder / "Level_1.json") << board.dump();
    pinwood::WorkshopScreen::SetFolder(folder);
    pinwood::UIController& ui = pinwood::ScreenLayout::Build(*engine::Camera::main());
    game.runtime.Frame(engine::Runtime::kFrame);
    ui.OpenEditor(1);
    game.runtime.Frame(engine::Runtime::kFrame);
    return ui.editor && ui.editor->edits() ? ui.editor.get() : nullptr;
}

void BM_EditorFrame(benchmark::State& state) {
    bench::HeadlessGame game(true);
    game.Watch(true);
    // As in the window: frames go on while the checker works, they never wait for its answer.
    engine::HandOffs::SetFramesWait(false);
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "pinwood-bench-editor";
    std::filesystem::remove_all(folder);
    int level = bench::ChooseHeaviestLevels().drawn;
    pinwood::EditorScreen* editor = OpenEditor(game, folder, level);
    if (!editor) {
        state.SkipWithError("the editor did not open the level");
        return;
    }
    pinwood::BoardEdits& edits = *editor->edits();
    edits.Select(pinwood::PieceRef{pinwood::PieceRef::Kind::Plank, 0});
    bool dragging = state.range(0) == 0;
    if (dragging) edits.BeginDrag();
    std::vector<double> thread, real;
    int frame = 0, checking = 0;
    for (auto _ : state) {
        if (dragging) {
            edits.DragBy({0.02f * static_cast<float>(frame % 100), 0});
        } else if (frame % 60 == 0) {
            std::string why;
            edits.Move({frame % 120 == 0 ? 0.01f : -0.01f, 0}, why);
        }
        double t0 = ThreadMs();
        auto r0 = std::chrono::steady_clock::now();
        game.runtime.Frame(engine::Runtime::kFrame);
        real.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - r0).count());
        thread.push_back(ThreadMs() - t0);
        checking += editor->checking() ? 1 : 0;
        ++frame;
    }
    if (dragging) edits.EndDrag();
    state.counters["level"] = level;
    state.counters["thread_ms_median"] = Percentile(thread, 0.5);
    state.counters["thread_ms_p99"] = Percentile(thread, 0.99);
    state.counters["real_ms_median"] = Percentile(real, 0.5);
    state.counters["real_ms_p99"] = Percentile(real, 0.99);
    state.counters["checking_share"] = static_cast<double>(checking) / std::max(1, frame);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    pinwood::ConcreteServices::Choose();
    bench::ChooseHeaviestLevels();  // before the game's runtime: one runtime lives at a time
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    using bench::Figure, bench::Text;
    for (auto [name, what] :
         {std::pair{"BM_EditorFrame/0", "a plank dragged, the board built again every frame"},
          {"BM_EditorFrame/1", "the checker judging the board in a child process"}}) {
        auto& c = reporter.counters[name];
        if (!c.count("real_ms_p99")) continue;
        Figure(Text("editor frame, heaviest drawn level, %s: p99", what), Text("%.2f ms", c["real_ms_p99"]),
               Text("main-thread CPU %.2f ms p99, median %.2f ms; checking %.0f%% of frames",
                    c["thread_ms_p99"], c["real_ms_median"], 100 * c["checking_share"]),
               "<= 16.7 ms", c["real_ms_p99"] <= 16.7);
    }
    return reporter.failed() ? 1 : 0;
}

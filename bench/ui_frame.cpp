// The UI cost of a level-list screen: a scaled canvas with a HUD and a scrolling list of rows of three
// cell buttons (background, icon, outlined number) under a screen's fading group, about what the level
// select shows. Measures a frame drawn
// into the null device while the list moves (recycling rows, laying out, clipping), and one pointer
// ray-cast over the whole canvas.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/headless_driver.h"
#include "engine/app/runtime.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

GameObject& Box(GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 at = {}) {
    auto& object = GameObject::Create("box", &parent.transform());
    auto& rt = RectTransform::Of(object);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    return object;
}

class LevelRows : public Component, public ScrollListDelegate {
  public:
    std::shared_ptr<Texture> sprite = Texture::FromPixels(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
    int RowCount(ScrollList&) override { return 28; }
    float RowSize(ScrollList&, int) override { return 275; }
    GameObject& RowView(ScrollList& list, int row) override {
        GameObject& view = list.GetRowView("row", [&]() -> GameObject& {
            auto& made = GameObject::Create("row");
            RectTransform::Of(made);
            for (int i = 0; i < 3; ++i) {
                auto& cell = Box(made, {0.5f, 0.5f}, {0.5f, 0.5f}, {250, 250}, {-300.0f + 300 * i, 0});
                cell.AddComponent<Image>().sprite = sprite;
                cell.AddComponent<Button>();  // tints itself each frame by what the groups above allow
                Box(cell, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150}).AddComponent<Image>().sprite = sprite;
                auto& number = Box(cell, {0, 0}, {1, 0.4f}, {}).AddComponent<Text>();
                number.outlineWidth = 3;
                number.raycastTarget = false;
            }
            return made;
        });
        auto labels = view.GetComponentsInChildren<Text>();
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->text = std::to_string(row * 3 + static_cast<int>(i) + 1);
        return view;
    }
};

struct Screen {
    Runtime runtime;
    HeadlessDriver driver;
    ScrollList* list = nullptr;

    Screen() {
        driver.device().SetWatched(true);  // the drawing is what is measured
        auto& root = GameObject::Create("Canvas");
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        root.AddComponent<CanvasGroup>();
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        for (int i = 0; i < 20; ++i)
            Box(root, {0, 1}, {0, 1}, {100, 100}, {60.0f + 50 * i, -60}).AddComponent<Image>();
        auto& viewport = Box(root, {0, 0}, {1, 1}, {-80, -400});
        viewport.AddComponent<Image>();
        list = &viewport.AddComponent<ScrollList>();
        auto& rows = GameObject::Create("rows").AddComponent<LevelRows>();
        list->SetDelegate(&rows);
        list->ReloadData(0);
        driver.Step(2);  // every text rendered once
    }
};

void BM_UiFrameScrollingLevelList(benchmark::State& state) {
    Screen screen;
    float position = 0, step = 37;
    for (auto _ : state) {
        position += step;
        if (position > screen.list->maxScroll() || position < 0) step = -step;
        screen.list->SetScrollPosition(position);
        screen.driver.Step();
    }
    state.counters["triangles/frame"] = benchmark::Counter(
        static_cast<double>(screen.driver.device().triangles) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UiFrameScrollingLevelList)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
    Screen screen;
    for (auto _ : state)
        benchmark::DoNotOptimize(EventSystem::Raycast({540, 900}));
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

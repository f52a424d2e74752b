// One rendered frame of 200 sprites through the RenderSystem into the null device: collecting, sorting by
// z and sorting order, mapping every quad to screen pixels. The rest of the frame (no other components) is
// negligible next to it.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/headless_driver.h"
#include "engine/app/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace {

void BM_RenderFrame200Sprites(benchmark::State& state) {
    using namespace engine;
    Runtime runtime;
    HeadlessDriver driver;
    driver.device().SetWatched(true);  // the drawing is what is measured
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>();
    auto texture = Texture::FromPixels(64, 64, std::vector<uint8_t>(64 * 64 * 4, 255));
    for (int i = 0; i < 200; ++i) {
        auto& object = GameObject::Create("sprite");
        object.transform().SetLocalPosition(
            {(i % 10) * 0.5f - 2.5f, (i / 10) * 0.5f - 5, (i * 7 % 13) * 0.1f});
        object.transform().SetLocalRotation(static_cast<float>(i * 11 % 360));
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sprite = texture;
        sprite.sortingOrder = i % 5;
    }
    for (auto _ : state) {
        driver.Step();
    }
    state.counters["triangles/frame"] = benchmark::Counter(static_cast<double>(driver.device().triangles) /
                                                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RenderFrame200Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

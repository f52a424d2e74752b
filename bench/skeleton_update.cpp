// One frame of skeletal animation for 100 skeletons of 10 bones each: advance the state, apply the
// animation, compose world transforms. Reports the time per skeleton per frame (per_skeleton).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"

namespace {

// A chain of ten bones, each rotating and the tip bones translating and scaling, looping over one second
// with an event in the middle: the shape of the game's characters and screws.
std::string ChainJson() {
    std::string bones = R"({"name": "b0"})", timelines;
    for (int i = 1; i < 10; ++i) {
        bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) +
                 R"(", "x": 0.2})";
    }
    for (int i = 0; i < 10; ++i) {
        if (i) timelines += ", ";
        timelines += R"("b)" + std::to_string(i) +
                     R"(": {"rotate": [{"time": 0, "value": 0}, {"time": 0.3, "value": 20},
            {"time": 0.7, "value": -20}, {"time": 1, "value": 0}],
            "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0.1, "y": 0}],
            "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 1.1, "y": 1.1}, {"time": 1, "x": 1, "y": 1}]})";
    }
    return R"({"bones": [)" + bones + R"(], "slots": [{"name": "s", "bone": "b9"}],
        "animations": {"idle": {"duration": 1, "bones": {)" +
           timelines + R"(}, "events": [{"time": 0.5, "name": "tick"}]}}})";
}

void SkeletonUpdate(benchmark::State& bench) {
    constexpr int kSkeletons = 100;
    std::shared_ptr<const engine::SkeletonData> data = engine::SkeletonData::Parse(ChainJson(), "bench");
    if (!data) {
        bench.SkipWithError("bench skeleton did not parse");
        return;
    }
    std::vector<engine::Skeleton> skeletons;
    std::vector<std::unique_ptr<engine::AnimationState>> states;
    int events = 0;
    std::vector<engine::ListenerConnection> connections;
    for (int i = 0; i < kSkeletons; ++i) {
        skeletons.emplace_back(data);
        states.push_back(std::make_unique<engine::AnimationState>(data));
        states.back()->SetAnimation(0, "idle", true);
        states.back()->Update(0.01f * static_cast<float>(i));  // spread the phases
        connections.push_back(states.back()->event.Connect([&](auto&, auto&) { ++events; }));
    }
    for (auto _ : bench) {
        for (int i = 0; i < kSkeletons; ++i) {
            states[i]->Update(1 / 60.0f);
            states[i]->Apply(skeletons[i]);
            skeletons[i].UpdateWorldTransform();
        }
        benchmark::DoNotOptimize(skeletons.back().bones().back().world);
    }
    bench.counters["per_skeleton"] =
        benchmark::Counter(static_cast<double>(bench.iterations()) * kSkeletons,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(events);
}
BENCHMARK(SkeletonUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

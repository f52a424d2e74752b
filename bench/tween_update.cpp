// Per-frame cost of the tween and routine updates with 10,000 live entries: time per tween per frame,
// beside the floor of writing 10,000 moving positions straight into their transforms. Each object carries
// one endless tween, so nothing finishes during the run.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/figures.h"
#include "engine/app/runtime.h"
#include "engine/time/scheduler.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace {

constexpr int kTweens = 10000;

engine::Routine Forever() {
    for (;;)
        co_await engine::WaitForSeconds(1000);
}

void Report(benchmark::State& state) {
    state.counters["per_tween"] = benchmark::Counter(
        double(state.iterations()) * kTweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Tween kinds: 0 world moves, 1 float values, 2 a mix of moves, scales, rotations and values.
void BM_TweenUpdate(benchmark::State& state) {
    engine::Runtime runtime;
    float sink = 0;
    for (int i = 0; i < kTweens; ++i) {
        auto& object = engine::GameObject::Create("tweened");
        int kind = state.range(0) == 2 ? i % 4 : (state.range(0) == 0 ? 0 : 3);
        engine::Tween* tween = nullptr;
        switch (kind) {
            case 0:
                tween = &engine::Tween::Move(object.transform(), {5, 3, 0}, 1);
                break;
            case 1:
                tween = &engine::Tween::Scale(object.transform(), 2, 1);
                break;
            case 2:
                tween = &engine::Tween::Rotate(object.transform(), 360, 1);
                break;
            default:
                tween = &engine::Tween::Float(0, 1, 1, [&sink](float v) { sink += v; }).SetLink(object);
        }
        tween->SetLoops(-1, engine::LoopType::Yoyo);
    }
    auto& manager = engine::TweenManager::Instance();
    for (auto _ : state) {
        engine::Time::BeginFrame(engine::Runtime::kFrame);
        manager.Tick();
    }
    benchmark::DoNotOptimize(sink);
    Report(state);
}
BENCHMARK(BM_TweenUpdate)->Arg(0)->Arg(1)->Arg(2)->Repetitions(5);

// The floor: what a move must do at least, each frame, for each transform.
void BM_DirectWrites(benchmark::State& state) {
    engine::Runtime runtime;
    std::vector<engine::Transform*> moved;
    for (int i = 0; i < kTweens; ++i)
        moved.push_back(&engine::GameObject::Create("moved").transform());
    float t = 0;
    for (auto _ : state) {
        t = t > 1 ? 0 : t + 0.01f;
        for (engine::Transform* m : moved)
            m->SetPosition(engine::Vec3{5 * t, 3 * t, 0});
    }
    Report(state);
}
BENCHMARK(BM_DirectWrites)->Repetitions(5);

// Routines waiting on their owners, resumed or skipped every frame by the scheduler.
void BM_SchedulerUpdate(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < kTweens; ++i)
        engine::Scheduler::Instance().Start(engine::GameObject::Create("owner"), Forever());
    for (auto _ : state) {
        engine::Time::BeginFrame(engine::Runtime::kFrame);
        engine::Scheduler::Instance().Tick();
    }
    Report(state);
}
BENCHMARK(BM_SchedulerUpdate)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto perTween = [&](const std::string& name) { return 1e9 * reporter.seconds[name] / kTweens; };
    std::string floor = bench::Text("direct writes %.1f ns", perTween("BM_DirectWrites"));
    for (auto [name, what] : {std::pair{"BM_TweenUpdate/0", "moves"}, {"BM_TweenUpdate/2", "mix"}}) {
        double ns = perTween(name);
        if (ns > 0)
            bench::Figure(bench::Text("10,000 tweens, per tween per frame (%s)", what),
                          bench::Text("%.1f ns", ns), floor, "<= 20 ns", ns <= 20);
    }
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}

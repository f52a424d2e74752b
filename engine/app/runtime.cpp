/*
 * Starts and ends the one live runtime and drives its frames. Advance turns seconds into a frame
 * count for Frames, which repeats Frame. Frame moves the clock before it awaits handed-off work,
 * since due times are held against the new time.
 */
#include "engine/app/runtime.h"

#include <cassert>
#include <cmath>

#include "engine/app/hand_offs.h"
#include "engine/app/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/time/scheduler.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {
Runtime* g_runtime = nullptr;
uint64_t g_generation = 0;
}  // namespace

Runtime::Runtime(RuntimeOptions options) {
    assert(!g_runtime && "only one runtime lives at a time");
    g_runtime = this;
    ++g_generation;
    ResetSubsystems();
    Random::Seed(options.seed);
    scene_.OnFreeing([] { TweenManager::Instance().DropDoomed(); });
}

Runtime::~Runtime() {
    HandOffs::Forget();  // answers held for the next frame would reach objects about to go
    scene_.Clear();
    ResetSubsystems();
    // Cleared last, so Current() still answers while the scene is torn down.
    g_runtime = nullptr;
}

uint64_t Runtime::generation() {
    return g_generation;
}

Runtime& Runtime::Current() {
    assert(g_runtime && "no runtime");
    return *g_runtime;
}

void Runtime::ResetSubsystems() {
    Time::Reset();
    Input::Reset();
    Scheduler::Instance().Clear();
    TweenManager::Instance().Clear();
    PhysicsLayers::Reset();
    PhysicsWorld::Instance().Reset();
}

void Runtime::Frame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    HandOffs::AwaitDue();
    Input::DispatchQueued();
    scene_.RunStarts();

    fixedAccumulator_ += Time::deltaTime();
    Time::SetInFixedStep(true);
    // The tolerance absorbs rounding: with a step of 0.02, a sum of 0.0199995 still runs one step
    // and leaves a hair below zero. Any remainder carries over to the next frame.
    while (fixedAccumulator_ >= Time::fixedDeltaTime - 1e-6) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        scene_.RunFixedUpdate();
        PhysicsWorld::Instance().Step(Time::fixedDeltaTime);
    }
    Time::SetInFixedStep(false);

    scene_.RunUpdate();
    Scheduler::Instance().Tick();
    TweenManager::Instance().Tick();
    scene_.RunLateUpdate();
    RenderSystem::Instance().Render();
    scene_.SweepDestroyed();
}

void Runtime::Advance(float seconds, float frame) {
    // Part of a frame rounds up: 0.02 s at 1/60 is 1.2, so 2 frames. Taking off 1e-4 keeps a
    // quotient like 30.00001 at 30 frames, not 31.
    int count = static_cast<int>(std::ceil(seconds / frame - 1e-4));
    Frames(count, frame);
}

void Runtime::Frames(int count, float frame) {
    for (int i = 0; i < count; ++i)
        Frame(frame);
}

}  // namespace engine

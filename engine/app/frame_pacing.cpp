/*
 * Decides whether frames stay at the full rate, from a request flag, tweens, scheduled work and
 * awake bodies. The waker is atomic because Wake may be called from another thread than SetWaker.
 */
#include "engine/app/frame_pacing.h"

#include <box2d/box2d.h>

#include <atomic>

#include "engine/physics/physics_world.h"
#include "engine/time/scheduler.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {
bool g_fullRateAsked = false;
std::atomic<void (*)()> g_waker{nullptr};

bool AnyBodyAwake() {
    for (const b2Body* body = PhysicsWorld::Instance().world().GetBodyList(); body; body = body->GetNext())
        if (body->IsEnabled() && body->IsAwake() && body->GetType() != b2_staticBody) return true;
    return false;
}
}  // namespace

void FramePacing::KeepFullRate() {
    g_fullRateAsked = true;
}

bool FramePacing::TakeFullRate() {
    // Copied and cleared before the other checks, so a request counts for one call even when a
    // tween already decides.
    bool asked = g_fullRateAsked;
    g_fullRateAsked = false;
    return asked || TweenManager::Instance().count() > 0 || Scheduler::Instance().count() > 0 ||
           AnyBodyAwake();
}

void FramePacing::Wake() {
    if (auto waker = g_waker.load()) waker();
}

void FramePacing::SetWaker(void (*waker)()) {
    g_waker = waker;
}

}  // namespace engine

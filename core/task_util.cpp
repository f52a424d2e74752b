/*
 * Delay wraps the action in a routine that waits and then calls it; Round scales by a power of
 * ten, rounds half to even and scales back.
 */
#include "core/task_util.h"

#include <cmath>

#include "engine/time/routine.h"

namespace pinwood {
namespace {

engine::Routine WaitThenRun(std::function<void()> action, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (action) action();
}

}  // namespace

engine::ScheduleHandle TaskUtil::Delay(engine::GameObject& owner, std::function<void()> action,
                                       float seconds) {
    return engine::Scheduler::Instance().Start(owner, WaitThenRun(std::move(action), seconds));
}

float TaskUtil::Round(float value, int digits) {
    float m = std::pow(10.0f, static_cast<float>(digits));
    float v = value * m;
    float below = std::floor(v);
    float fraction = v - below;
    float whole;
    if (fraction == 0.5f) {
        // For -2.5 with 0 digits, `below` is -3 and fmod gives -1, so it steps up to -2.
        whole = std::fmod(below, 2.0f) == 0 ? below : below + 1;
    } else {
        whole = fraction < 0.5f ? below : below + 1;
    }
    return whole / m;
}

}  // namespace pinwood

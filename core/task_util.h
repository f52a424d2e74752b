#pragma once
// Small shared helpers: a delayed call run by a scene object, and decimal rounding.

#include <functional>

#include "engine/scene/game_object.h"
#include "engine/time/scheduler.h"

namespace pinwood {

class TaskUtil {
  public:
    /// Runs `action` (if given) after `seconds` of game (scaled) time, as a routine of `owner`: it dies,
    /// without running, if the owner is destroyed or deactivated first. 0 seconds runs on the next frame.
    /// An inactive owner starts nothing (a warning is logged) and gets an empty handle.
    static engine::ScheduleHandle Delay(engine::GameObject& owner, std::function<void()> action,
                                        float seconds);

    /// `value` rounded to `digits` decimals in float arithmetic; a product that is exactly half-way goes to
    /// the even neighbour (0.125 -> 0.12, 2.5 -> 2, -2.5 -> -2).
    static float Round(float value, int digits);
};

}  // namespace pinwood

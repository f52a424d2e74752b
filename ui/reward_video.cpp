/*
 * Keeps one pending reward action in a function-local static: Show stores or replaces it, and
 * Answer takes it out and runs it only when earned.
 */
#include "ui/reward_video.h"

#include <string>
#include <utility>

#include "core/trace.h"
#include "engine/app/debug_log.h"

namespace pinwood {
namespace {

std::function<void()>& Pending() {
    static std::function<void()> pending;
    return pending;
}

}  // namespace

void RewardVideo::Show(std::function<void()> paid) {
    engine::Debug::Log("rewarded video requested");
    Pending() = std::move(paid);
}

void RewardVideo::SendEvent(std::string_view name) {
    Trace::Emit("analytics", {{"name", std::string(name)}});
}

void RewardVideo::Answer(bool earned) {
    // Emptied before the action runs, so an action that asks for another video keeps its new
    // request.
    std::function<void()> paid = std::exchange(Pending(), nullptr);
    if (earned && paid) paid();
}

bool RewardVideo::waiting() {
    return static_cast<bool>(Pending());
}

}  // namespace pinwood

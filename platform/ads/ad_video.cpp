/*
 * Replaces watching a video with a single unscaled timer, whose outcome is already fixed when it
 * starts.
 */
#include "platform/ads/ad_video.h"

#include <algorithm>
#include <utility>

#include "engine/app/debug_log.h"
#include "engine/time/scheduler.h"

namespace platform {

void AdVideo::Play(engine::GameObject& owner, const std::string& network, float seconds, bool viewerSkips,
                   std::function<void(bool watchedToEnd)> done) {
    engine::Debug::Log(network + ": playing a rewarded video");
    // A skip never outlasts the video: one of 0.5 seconds closes at 0.5, not at 1.
    float length = viewerSkips ? std::min(kSkipSeconds, seconds) : seconds;
    engine::Scheduler::Instance().Delay(
        owner, length, [done = std::move(done), viewerSkips] { done(!viewerSkips); },
        engine::TimeBase::Unscaled);
}

}  // namespace platform

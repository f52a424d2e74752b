#pragma once
// Rewarded videos in tests: the real bridge and ads manager on the simulated networks, on the virtual clock
// (they start 0.5 s after the manager, load in 1 s, and a video runs 5 s).

#include "platform/ads/ad_behaviour.h"
#include "services/ads_manager.h"
#include "services/bridge.h"

namespace testsupport {

class Videos {
  public:
    /// Creates the ads manager (so the networks start) and makes every network behave as `behaviour`.
    explicit Videos(const char* behaviour = "fill") {
        Behave(behaviour);
        pinwood::AdsManager::Instance();
    }
    ~Videos() { platform::AdBehaviour::ClearOverrides(); }
    Videos(const Videos&) = delete;
    Videos& operator=(const Videos&) = delete;

    /// "fill", "skip", "nofill", "fail:N", "late" or "hang", from now on.
    static void Behave(const char* behaviour) {
        platform::AdBehaviour::SetOverride(*platform::AdBehaviour::Parse(behaviour));
    }
    static bool Showing() {
        pinwood::AdsManager* ads = pinwood::AdsManager::Instance();
        return ads && ads->isShowingVideo();
    }
    /// Seconds to wait after the manager was made before a video can be shown.
    static constexpr float kReadySeconds = 2;
    /// Longer than a whole video from request to reward.
    static constexpr float kWatchSeconds = 6;
};

}  // namespace testsupport

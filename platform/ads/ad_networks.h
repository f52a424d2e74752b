#pragma once
// The three rewarded-video networks the ads manager drives, owned together.

#include <memory>

#include "engine/scene/game_object.h"
#include "platform/ads/ad_behaviour.h"
#include "platform/ads/fallback_network.h"
#include "platform/ads/mediation_network.h"
#include "platform/ads/secondary_network.h"

namespace platform {

struct SimulatedAdsConfig {
    AdBehaviour mediation, secondary, fallback;
    float mediationVideoSeconds = 5, fallbackVideoSeconds = 5;
};

struct AdNetworks {
    std::unique_ptr<MediationNetwork> mediation;
    std::unique_ptr<SecondaryNetwork> secondary;
    std::unique_ptr<FallbackNetwork> fallback;

    /// The simulated networks of this desktop build; their timed answers belong to `owner`.
    static AdNetworks Simulated(engine::GameObject& owner, const SimulatedAdsConfig& config);
};

}  // namespace platform

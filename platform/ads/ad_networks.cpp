/*
 * Builds the three simulated networks from one configuration, listed in the order of the struct's
 * fields because they are filled by position; each one is given `owner` and its own configured
 * behaviour.
 */
#include "platform/ads/ad_networks.h"

#include "platform/ads/simulated_fallback_network.h"
#include "platform/ads/simulated_mediation_network.h"
#include "platform/ads/simulated_secondary_network.h"

namespace platform {

AdNetworks AdNetworks::Simulated(engine::GameObject& owner, const SimulatedAdsConfig& config) {
    return {
        std::make_unique<SimulatedMediationNetwork>(owner, config.mediation, config.mediationVideoSeconds),
        std::make_unique<SimulatedSecondaryNetwork>(owner, config.secondary),
        std::make_unique<SimulatedFallbackNetwork>(owner, config.fallback, config.fallbackVideoSeconds)};
}

}  // namespace platform

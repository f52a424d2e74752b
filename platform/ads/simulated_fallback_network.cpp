/*
 * Simulates the fallback network: starting and loading answer after a delay through the shared
 * core, and showing plays an overlay video whose ending becomes the show result. The calls build
 * on each other, since a load fails until the start has completed and a show needs a loaded
 * placement.
 */
#include "platform/ads/simulated_fallback_network.h"

#include "platform/ads/ad_video_overlay.h"

namespace platform {

SimulatedFallbackNetwork::SimulatedFallbackNetwork(engine::GameObject& owner, AdBehaviour configured,
                                                   float videoSeconds)
    : core_(kName, owner, configured), videoSeconds_(videoSeconds) {}

void SimulatedFallbackNetwork::Initialize(const std::string& gameId, bool, FallbackListener& listener) {
    // The game id is captured by value because the answer runs after this call has returned; the
    // listener is captured by reference and must still exist then.
    core_.After(SimulatedNetworkCore::kStartSeconds, [this, gameId, &listener] {
        if (gameId.empty()) {
            core_.Deliver([&listener] {
                listener.OnFallbackInitializationFailed("INVALID_ARGUMENT", "empty game id");
            });
            return;
        }
        // Set before the answer goes out, so a listener that asks isInitialized in its callback
        // sees true.
        initialized_ = true;
        core_.Deliver([&listener] { listener.OnFallbackInitializationComplete(); });
    });
}

void SimulatedFallbackNetwork::Load(const std::string& placement, FallbackListener& listener) {
    core_.After(SimulatedNetworkCore::kLoadSeconds, [this, placement, &listener] {
        // Before initialisation the load fails without consulting NextLoadFails.
        if (!initialized_ || core_.NextLoadFails()) {
            core_.Deliver([placement, &listener] {
                listener.OnFallbackAdFailedToLoad(placement, "NO_FILL", "no video to serve");
            });
            return;
        }
        loaded_.insert(placement);
        core_.Deliver([placement, &listener] { listener.OnFallbackAdLoaded(placement); });
    });
}

void SimulatedFallbackNetwork::Show(const std::string& placement, FallbackListener& listener) {
    // Erasing checks and uses up the load in one step, so each loaded placement gives one show.
    // Loading it twice beforehand still gives one, since the set holds it once. This comes before
    // the hang test, so a hanging show uses up its load too.
    if (!loaded_.erase(placement)) {
        core_.Deliver([placement, &listener] {
            listener.OnFallbackShowFailure(placement, "NOT_READY",
                                           "placement " + placement + " is not loaded");
        });
        return;
    }
    if (core_.behaviour().kind == AdBehaviour::Kind::Hang) return;  // taken, and never answered
    core_.Deliver([placement, &listener] { listener.OnFallbackShowStart(placement); });
    bool skips = core_.behaviour().kind == AdBehaviour::Kind::Skip;
    AdVideoOverlay::Play(
        core_.owner(), kName, videoSeconds_, skips, [this, placement, &listener](bool watchedToEnd) {
            auto state = watchedToEnd ? FallbackShowState::Completed : FallbackShowState::Skipped;
            core_.Deliver(
                [placement, &listener, state] { listener.OnFallbackShowComplete(placement, state); });
        });
}

}  // namespace platform

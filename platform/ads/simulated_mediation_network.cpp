/*
 * Plays the part of a rewarded-video network with timers instead of a server. A well-formed key
 * must be set before Initialize, and loads count only once the start delay has run. An ad unit id
 * then moves from loading_ to loaded_, and ShowRewarded takes it out again, so each show needs its
 * own load. Listener calls go through core_.Deliver, which may run them on a worker thread.
 */
#include "platform/ads/simulated_mediation_network.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/log/debug_log.h"
#include "platform/ads/ad_video_overlay.h"

namespace platform {

SimulatedMediationNetwork::SimulatedMediationNetwork(engine::GameObject& owner, AdBehaviour configured,
                                                     float videoSeconds)
    : core_(kName, owner, configured), videoSeconds_(videoSeconds) {}

bool SimulatedMediationNetwork::IsWellFormedKey(const std::string& key) {
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_';
           });
}

void SimulatedMediationNetwork::SubscribeInitialized(std::function<void()> handler) {
    initialized_ = std::move(handler);
}

void SimulatedMediationNetwork::SetSdkKey(const std::string& key) {
    keyAccepted_ = IsWellFormedKey(key);
}

void SimulatedMediationNetwork::Initialize() {
    if (!keyAccepted_) {
        // Never the key itself: it is a secret.
        engine::Debug::LogError(
            std::string(kName) +
            ": the SDK key is not 86 letters, digits, '-' or '_'; the network does not start");
        return;
    }
    // started_ is set before the handler runs, so the handler can call LoadRewarded straight away.
    core_.After(SimulatedNetworkCore::kStartSeconds, [this] {
        started_ = true;
        if (initialized_) core_.Deliver(initialized_);
    });
}

void SimulatedMediationNetwork::SubscribeRewarded(MediationRewardedEvents events) {
    events_ = std::move(events);
}

void SimulatedMediationNetwork::LoadRewarded(const std::string& adUnitId) {
    // A repeated request is dropped without an event: two calls within the one-second load give a
    // single answer.
    if (!started_ || loading_.contains(adUnitId) || loaded_.contains(adUnitId)) return;
    loading_.insert(adUnitId);
    core_.After(SimulatedNetworkCore::kLoadSeconds, [this, adUnitId] {
        // The id leaves loading_ before the answer goes out, so a loadFailed handler that retries
        // at once is not taken for a duplicate.
        loading_.erase(adUnitId);
        MediationRewardedEvents events = events_;
        // Ask once per finished load, since the call uses up a failure: with two left, two loads
        // report "No fill" and the third succeeds.
        if (core_.NextLoadFails()) {
            core_.Deliver([events, adUnitId] {
                if (events.loadFailed) events.loadFailed(adUnitId, "No fill");
            });
            return;
        }
        loaded_.insert(adUnitId);
        core_.Deliver([events, adUnitId] {
            if (events.loaded) events.loaded(adUnitId);
        });
    });
}

bool SimulatedMediationNetwork::IsRewardedReady(const std::string& adUnitId) const {
    return loaded_.contains(adUnitId);
}

void SimulatedMediationNetwork::ShowRewarded(const std::string& adUnitId) {
    MediationRewardedEvents events = events_;
    // The video is used up here, before playback, even if the viewer skips it.
    if (!loaded_.erase(adUnitId)) {
        core_.Deliver([events, adUnitId] {
            if (events.displayFailed) events.displayFailed(adUnitId);
        });
        return;
    }
    // A network that hangs takes the video and is never heard of again for this show.
    if (core_.behaviour().kind == AdBehaviour::Kind::Hang) return;
    core_.Deliver([events, adUnitId] {
        if (events.displayed) events.displayed(adUnitId);
    });
    bool skips = core_.behaviour().kind == AdBehaviour::Kind::Skip;
    AdVideoOverlay::Play(
        core_.owner(), kName, videoSeconds_, skips, [this, events, adUnitId](bool watchedToEnd) {
            // One Deliver carries all the closing events, so reward and revenue precede hidden
            // even when the answer is late. A skipped video reports hidden alone.
            core_.Deliver([events, adUnitId, watchedToEnd] {
                if (watchedToEnd) {
                    if (events.rewardReceived) events.rewardReceived(adUnitId);
                    if (events.revenuePaid)
                        events.revenuePaid(adUnitId, {kName, adUnitId, "REWARDED", kRevenuePerVideo});
                }
                if (events.hidden) events.hidden(adUnitId);
            });
        });
}

void SimulatedMediationNetwork::ShowDebugger() {
    engine::Debug::Log(std::string(kName) + ": debugger screen (the simulation has nothing to inspect)");
}

}  // namespace platform

/*
 * Simulates an ad network that can start but has no ads to show. Initialize sets a timer in core_,
 * and the behaviour found when it fires decides the outcome. OpenAdInspector answers at once, with
 * success or an error, from the started_ flag that the timer left behind.
 */
#include "platform/ads/simulated_secondary_network.h"

#include <utility>

#include "engine/log/debug_log.h"

namespace platform {

SimulatedSecondaryNetwork::SimulatedSecondaryNetwork(engine::GameObject& owner, AdBehaviour configured)
    : core_(kName, owner, configured) {}

void SimulatedSecondaryNetwork::SetPauseOnBackground(bool) {
    // Nothing goes to the background on the desktop.
}

void SimulatedSecondaryNetwork::SetRaiseEventsOnMainThread(bool) {
    // The simulation always answers on the main thread.
}

void SimulatedSecondaryNetwork::SetRequestConfiguration(const SecondaryRequestConfiguration& configuration) {
    configuration_ = configuration;
    engine::Debug::Log(std::string(kName) + ": request configuration with " +
                       std::to_string(configuration.testDeviceIds.size()) + " test device(s)");
}

void SimulatedSecondaryNetwork::Initialize(std::function<void(std::optional<SecondaryInitStatus>)> done) {
    core_.After(SimulatedNetworkCore::kStartSeconds, [this, done = std::move(done)] {
        // Read when the delay ends, not when Initialize is called. NoFill and Fail both count as a
        // failed start; any other kind starts.
        AdBehaviour::Kind kind = core_.behaviour().kind;
        bool fails = kind == AdBehaviour::Kind::NoFill || kind == AdBehaviour::Kind::Fail;
        // Set before done runs, so a callback that opens the inspector straight away sees the new
        // state.
        started_ = !fails;
        if (fails) {
            done(std::nullopt);
        } else {
            done(SecondaryInitStatus{{{std::string(kName) + "Adapter", "Ready"}}});
        }
    });
}

void SimulatedSecondaryNetwork::OpenAdInspector(
    std::function<void(std::optional<std::string> error)> closed) {
    closed(started_ ? std::nullopt : std::optional<std::string>("the network has not started"));
}

}  // namespace platform

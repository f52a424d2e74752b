#pragma once
// The secondary network of this desktop build: it only starts (one adapter) and logs what it was told; it
// serves no video. Its events come on the main thread, as it is told.

#include <functional>
#include <optional>
#include <string>

#include "platform/ads/secondary_network.h"
#include "platform/ads/simulated_network_core.h"

namespace platform {

class SimulatedSecondaryNetwork : public SecondaryNetwork {
  public:
    static constexpr const char* kName = "SimSecondary";

    SimulatedSecondaryNetwork(engine::GameObject& owner, AdBehaviour configured);

    std::string name() const override { return kName; }
    void SetPauseOnBackground(bool pause) override;
    void SetRaiseEventsOnMainThread(bool mainThread) override;
    void SetRequestConfiguration(const SecondaryRequestConfiguration& configuration) override;
    void Initialize(std::function<void(std::optional<SecondaryInitStatus>)> done) override;
    void OpenAdInspector(std::function<void(std::optional<std::string> error)> closed) override;

    const SecondaryRequestConfiguration& requestConfiguration() const { return configuration_; }

  private:
    SimulatedNetworkCore core_;
    SecondaryRequestConfiguration configuration_;
    bool started_ = false;
};

}  // namespace platform

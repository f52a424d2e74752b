#pragma once
// The fallback network of this desktop build: starts with a non-empty game id, loads placements on the
// virtual clock and plays them as simulated videos.

#include <set>
#include <string>

#include "platform/ads/fallback_network.h"
#include "platform/ads/simulated_network_core.h"

namespace platform {

class SimulatedFallbackNetwork : public FallbackNetwork {
  public:
    static constexpr const char* kName = "SimFallback";

    SimulatedFallbackNetwork(engine::GameObject& owner, AdBehaviour configured, float videoSeconds);

    std::string name() const override { return kName; }
    bool isInitialized() const override { return initialized_; }
    bool isSupported() const override { return true; }
    void Initialize(const std::string& gameId, bool testMode, FallbackListener& listener) override;
    void Load(const std::string& placement, FallbackListener& listener) override;
    void Show(const std::string& placement, FallbackListener& listener) override;

  private:
    SimulatedNetworkCore core_;
    float videoSeconds_;
    bool initialized_ = false;
    std::set<std::string> loaded_;
};

}  // namespace platform

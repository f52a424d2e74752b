#pragma once
// The mediation network of this desktop build: starts when given a well-formed SDK key, loads one rewarded
// video per ad unit on the virtual clock and plays it as a simulated video, paying a fixed revenue.

#include <set>
#include <string>

#include "platform/ads/mediation_network.h"
#include "platform/ads/simulated_network_core.h"

namespace platform {

class SimulatedMediationNetwork : public MediationNetwork {
  public:
    static constexpr const char* kName = "SimMediation";
    static constexpr double kRevenuePerVideo = 0.0125;

    SimulatedMediationNetwork(engine::GameObject& owner, AdBehaviour configured, float videoSeconds);

    std::string name() const override { return kName; }
    void SubscribeInitialized(std::function<void()> handler) override;
    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    void SubscribeRewarded(MediationRewardedEvents events) override;
    void LoadRewarded(const std::string& adUnitId) override;
    bool IsRewardedReady(const std::string& adUnitId) const override;
    void ShowRewarded(const std::string& adUnitId) override;
    void ShowDebugger() override;

    /// 86 letters, digits, '-' or '_'.
    static bool IsWellFormedKey(const std::string& key);

  private:
    SimulatedNetworkCore core_;
    float videoSeconds_;
    std::function<void()> initialized_;
    MediationRewardedEvents events_;
    bool keyAccepted_ = false;
    bool started_ = false;
    std::set<std::string> loading_, loaded_;
};

}  // namespace platform

#pragma once
// What the ads manager needs of the mediation network: start with an SDK key, keep one rewarded video loaded
// per ad unit, show it, report each paid impression. Events may arrive on any thread.

#include <functional>
#include <string>

namespace platform {

/// One paid impression as the network reports it.
struct AdImpression {
    std::string networkName;  ///< the network that actually served the video
    std::string adUnitId;
    std::string adFormat;
    double revenue = 0;
};

struct MediationRewardedEvents {
    using UnitEvent = std::function<void(const std::string& adUnitId)>;
    UnitEvent loaded;
    std::function<void(const std::string& adUnitId, const std::string& error)> loadFailed;
    UnitEvent displayed;
    UnitEvent clicked;
    UnitEvent hidden;  ///< the video was closed
    UnitEvent displayFailed;
    UnitEvent rewardReceived;
    std::function<void(const std::string& adUnitId, const AdImpression& impression)> revenuePaid;
};

class MediationNetwork {
  public:
    virtual ~MediationNetwork() = default;
    /// The network's name, as the player and the trace see it.
    virtual std::string name() const = 0;
    /// `handler` runs once when the SDK is ready.
    virtual void SubscribeInitialized(std::function<void()> handler) = 0;
    /// The key is a secret: implementations never log it.
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual void SubscribeRewarded(MediationRewardedEvents events) = 0;
    /// Later a loaded or load-failed event.
    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    /// True only when a loaded video can be shown now.
    virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
    /// Displayed, reward received and hidden follow (or display failed).
    virtual void ShowRewarded(const std::string& adUnitId) = 0;
    virtual void ShowDebugger() = 0;
};

}  // namespace platform

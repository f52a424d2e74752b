#pragma once
// The persistent service behind every rewarded video: keeps a mediation video loaded (retrying failed loads
// with a back-off), falls back to the fallback network when none is ready, starts the secondary network,
// pays the pending callback once the viewer earned the reward and reports paid impressions to analytics.
//
// Every network callback, whatever thread it comes on, is handed to ExecuteOnMainThread before it touches a
// field or a timer; the queue is drained once a frame.

#include <functional>
#include <string>
#include <string_view>

#include "engine/time/scheduler.h"
#include "platform/ads/ad_networks.h"
#include "services/action_queue.h"
#include "services/fallback_ads_settings.h"
#include "services/mediation_ads_settings.h"
#include "services/secondary_ads_settings.h"
#include "services/singleton_services.h"

namespace pinwood {

class AdsManager : public SingletonServices<AdsManager>, public platform::FallbackListener {
  public:
    static constexpr std::string_view kName = "AdsManager";
    /// The "ad_platform" of paid impressions: the mediation platform in use.
    static constexpr const char* kAdPlatform = "SimMediation";
    /// Music volume while a video shows.
    static constexpr float kDuckedMusicVolume = 0.2f;

    bool isInitializedMediation = false;
    bool isInitializedSecondary = false;
    bool isInitializedFallback = false;
    int retryRewardedAttempt = 0;
    std::string mediationSdkKey;  ///< a secret: never logged or traced
    bool isShowMediationDebugger = false;
    const AdsSettings::MediationAdsSettings* mediationSettings = nullptr;
    const AdsSettings::SecondaryAdsSettings* secondarySettings = nullptr;
    const AdsSettings::FallbackAdsSettings* fallbackSettings = nullptr;
    std::string rewardedAdUnitId;
    bool isShowSecondaryDebug = false;
    std::string testDeviceId;
    std::string fallbackGameId;
    std::string fallbackRewardedAdUnitId;
    /// The pending callback of the latest ShowRewardedAd; main thread only.
    std::function<void()> OnRewardEarned;
    ActionQueue ExecuteOnMainThread;
    /// Declared after the queue, so the networks (and their worker threads) go first.
    platform::AdNetworks networks;
    /// Makes the networks of the next manager from its settings; chosen by the app (ConcreteServices).
    /// With none chosen the manager has no networks, says so, and no video ever shows.
    static inline platform::AdNetworks (*makeNetworks)(engine::GameObject& owner,
                                                       const platform::SimulatedAdsConfig& config) = nullptr;

    /// Seconds past a video's length after which a show the network never answered ends as not shown.
    float unansweredSeconds = 10;

    /// Returns at once; the video starts at the next per-frame step. While a video shows, a new request only
    /// replaces the pending callback; one that comes while the video is closing is served once it has.
    void ShowRewardedAd(std::function<void()> callback);
    /// Whether the mediation network holds a loaded video for rewardedAdUnitId.
    bool IsRewardedAdReady() const;
    bool IsInitialized() const { return isInitializedMediation; }
    /// Asks the mediation network for a video (also the timed retry).
    void LoadRewardedAd();
    bool isShowingVideo() const { return showing_; }
    /// Seconds before retry `attempt` (1, 2, ...) of a failed load: 2, 4, 8, 16, 32, 64, then 64.
    static float RetryDelay(int attempt);

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnFallbackInitializationComplete() override;
    void OnFallbackInitializationFailed(const std::string& error, const std::string& message) override;
    void OnFallbackAdLoaded(const std::string& placement) override;
    void OnFallbackAdFailedToLoad(const std::string& placement, const std::string& error,
                                  const std::string& message) override;
    void OnFallbackShowFailure(const std::string& placement, const std::string& error,
                               const std::string& message) override;
    void OnFallbackShowStart(const std::string& placement) override;
    void OnFallbackShowClick(const std::string& placement) override;
    void OnFallbackShowComplete(const std::string& placement, platform::FallbackShowState state) override;

  private:
    void LoadMediationSettings();
    void LoadSecondarySettings();
    void LoadFallbackSettings();
    void InitializeMediation();
    void InitializeRewardedAd();
    void ShowMediationDebug();
    void InitializeSecondary();
    void ShowSecondaryDebug();
    void InitializeFallback();
    void FallbackLoadAd();
    void FallbackShowRewardedAd();
    void TrackRevenue(const std::string& adUnitId, const platform::AdImpression& impression);
    /// Shows a video for `callback`, or holds it as the show in progress allows.
    void Serve(std::function<void()> callback);
    /// The show was never answered in `seconds`: it ends as not shown and a new video loads.
    void GiveUpShow(float seconds);
    /// Whether a show is in progress for a network's `answer`; else logs that it is dropped.
    bool ShowAnswered(const char* answer);
    /// Runs and clears the pending callback.
    void PayReward();
    /// The video on screen is gone; `outcome` is its trace step when it paid nothing.
    void VideoEnded(const char* outcome);
    void DuckMusicWhileAVideoShows();
    /// Hands a network callback to the main thread.
    void Post(std::function<void()> action);

    engine::ScheduleHandle retryLoad_;
    engine::ScheduleHandle unanswered_;
    /// A request met while the last video was closing, served once it has.
    std::function<void()> waiting_;
    bool showing_ = false;
    bool overlayUp_ = false;  ///< the show put a video on screen
    bool showOnMediation_ = false;
    bool paidThisShow_ = false;
    bool musicDucked_ = false;
};

}  // namespace pinwood

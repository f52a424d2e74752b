#pragma once
// The one facade through which game and UI code reach every platform service: rewarded videos, analytics,
// web pages, cross-promotion. Called on the main thread; its two queues take actions from any thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "platform/analytics/analytics_service.h"
#include "services/action_queue.h"
#include "services/singleton_services.h"

namespace pinwood {

class Bridge : public SingletonServices<Bridge, engine::LogLevel::Error> {
  public:
    static constexpr std::string_view kName = "Bridge";

    /// General work handed to the main thread; drained whole every frame.
    ActionQueue ExecuteOnMainThread;
    /// Analytics events waiting, in order, until the analytics service is ready; never dropped.
    ActionQueue LogEventAnalyticsOnMainThread;
    /// The analytics service events go to; none until the cloud services connect one.
    std::shared_ptr<platform::AnalyticsService> analytics;

    /// Asks for a rewarded video; `onRewarded` runs later on the main thread, at most once, only if the
    /// viewer earned the reward. If no video can be shown it never runs.
    void ShowRewardedAd(std::function<void()> onRewarded);
    /// Whether the mediation network holds a loaded video.
    bool IsRewardedAdReady();
    /// Whether the mediation network has started.
    bool IsAdsReady();
    bool IsAnalyticsReady() const;

    /// Queues an analytics event (logged with its parameters, then its name written to the debug log).
    void SendEventToAnalytics(const std::string& name,
                              std::vector<platform::AnalyticsParameter> parameters = {});
    /// Hands an event token to the attribution service (on the main thread, at the next drain).
    void SendEventToAttribution(const std::string& eventToken);
    /// "LevelLoaded_" plus the level number in at least two digits.
    void SendEventLoadLevel(int level);
    /// "Hint_" plus the level number in at least two digits.
    void SendEventShowHint(int level);

    /// Scales `container`, drops its placeholder image and shows the promotion in it after `delay` seconds.
    void ShowCrossAds(engine::RectTransform& container, float scale, float delay);
    /// Hides the promotion wherever it is shown; the container is not used.
    void HideCrossAds(engine::RectTransform& container);

    /// The app's store page, the terms page and the privacy page (addresses from "Settings/WebPages").
    void OpenRate();
    void TermsOfService();
    void PrivacyPolicy();

    void Update() override;
    /// Events queued in the last frame still reach a ready analytics service before the app closes.
    void OnDestroy() override;

    /// "07" for 7, "00" for 0, "10" for 10, "123" for 123.
    static std::string TwoDigits(int level);
};

}  // namespace pinwood

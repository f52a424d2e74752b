/*
 * Forwards each request to the service that handles it. Calls on the ads and cross-promotion
 * managers look up the instance each time and do nothing, or answer false, when there is none.
 * Analytics events and attribution tokens are queued instead and leave in Update, the events only
 * once the analytics service is ready.
 */
#include "services/bridge.h"

#include <utility>

#include "engine/app/application.h"
#include "engine/ui/image.h"
#include "platform/attribution/attribution.h"
#include "services/ads_manager.h"
#include "services/cross_ads_manager.h"
#include "services/web_pages.h"

namespace pinwood {

void Bridge::ShowRewardedAd(std::function<void()> onRewarded) {
    engine::Debug::Log("Show Rewarded Ad");
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAd(std::move(onRewarded));
}

bool Bridge::IsRewardedAdReady() {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsRewardedAdReady();
}

bool Bridge::IsAdsReady() {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->isInitializedMediation;
}

bool Bridge::IsAnalyticsReady() const {
    return analytics && analytics->isReady();
}

void Bridge::SendEventToAnalytics(const std::string& name,
                                  std::vector<platform::AnalyticsParameter> parameters) {
    // The name and parameters are copied or moved into the action, since it may run many frames
    // later. It uses analytics without a null check, so this queue may be drained only behind
    // IsAnalyticsReady.
    LogEventAnalyticsOnMainThread.Enqueue([this, name, parameters = std::move(parameters)] {
        analytics->LogEvent(name, parameters);
        engine::Debug::Log(name);
    });
}

std::string Bridge::TwoDigits(int level) {
    std::string digits = std::to_string(level);
    // Only 0 to 9 get the leading zero; a negative level such as -3 stays "-3".
    return level <= 9 && level >= 0 ? "0" + digits : digits;
}

void Bridge::SendEventLoadLevel(int level) {
    std::string digits = TwoDigits(level);
    engine::Debug::Log("Load Level " + digits);
    SendEventToAnalytics("LevelLoaded_" + digits);
}

void Bridge::SendEventShowHint(int level) {
    std::string digits = TwoDigits(level);
    engine::Debug::Log("Hint Level " + digits);
    SendEventToAnalytics("Hint_" + digits);
}

void Bridge::SendEventToAttribution(const std::string& eventToken) {
    ExecuteOnMainThread.Enqueue([eventToken] { platform::Attribution::TrackEvent(eventToken); });
}

void Bridge::ShowCrossAds(engine::RectTransform& container, float scale, float delay) {
    container.transform().SetLocalScale({scale, scale, scale});
    if (auto* placeholder = container.gameObject().GetComponent<engine::Image>()) {
        // Destroying is deferred to the end of the frame; disabled, it is not drawn in this one either.
        placeholder->SetEnabled(false);
        engine::GameObject::Destroy(placeholder);
    }
    if (CrossAdsManager* crossAds = CrossAdsManager::Instance()) crossAds->ShowCrossAds(container, delay);
}

void Bridge::HideCrossAds(engine::RectTransform&) {
    if (CrossAdsManager* crossAds = CrossAdsManager::Instance()) crossAds->HideCrossAds();
}

void Bridge::OpenRate() {
    WebPages::Open(WebPages::Settings().storePage);
}

void Bridge::TermsOfService() {
    WebPages::Open(WebPages::Settings().termsPage);
}

void Bridge::PrivacyPolicy() {
    WebPages::Open(WebPages::Settings().privacyPage);
}

void Bridge::OnDestroy() {
    // Only the registered instance flushes, and it does so before the base class's OnDestroy runs.
    // If analytics is not ready, the loop ends at once and the events are not sent.
    if (isRegistered()) {
        while (!LogEventAnalyticsOnMainThread.empty() && IsAnalyticsReady())
            LogEventAnalyticsOnMainThread.RunOne();
    }
    SingletonServices::OnDestroy();
}

void Bridge::Update() {
    ExecuteOnMainThread.RunAll();
    // Readiness is checked again before each event, so if the service drops out midway the rest
    // stay queued in order. RunAll would not allow that.
    while (!LogEventAnalyticsOnMainThread.empty() && IsAnalyticsReady())
        LogEventAnalyticsOnMainThread.RunOne();
}

}  // namespace pinwood

#include "services/cross_ads_event.h"

#include "services/bridge.h"

namespace pinwood {

void CrossAdsEvent::ShowCrossAds() {
    Bridge* bridge = Bridge::Instance();
    if (bridge && container) bridge->ShowCrossAds(*container, sacle, kDelay);
}

void CrossAdsEvent::HideCrossAds() {
    Bridge* bridge = Bridge::Instance();
    if (bridge && container) bridge->HideCrossAds(*container);
}

}  // namespace pinwood

/*
 * CreateSlot builds a rectangle that carries this component, while showing and hiding go through
 * Bridge and quietly do nothing without a bridge or a container.
 */
#include "services/cross_ads_event.h"

#include "core/ui_factory.h"
#include "services/bridge.h"
#include "services/cross_ads_prefab.h"

namespace pinwood {

void CrossAdsEvent::ShowCrossAds() {
    Bridge* bridge = Bridge::Instance();
    if (bridge && container) bridge->ShowCrossAds(*container, sacle, kDelay);
}

CrossAdsEvent& CrossAdsEvent::CreateSlot(engine::GameObject& parent, engine::Vec2 anchor,
                                         engine::Vec2 position, float scale) {
    auto& slot = UiFactory::Rect("CrossAdsSlot", parent,
                                 {anchor, position, {CrossAdsPrefab::kWidth, CrossAdsPrefab::kHeight}});
    // With raycastTarget off, the empty slot does not take taps; Bridge::ShowCrossAds later
    // removes this image.
    UiFactory::AddImage(slot, "", engine::Color::Hex(0xffffff, 0)).raycastTarget = false;
    auto& cross = slot.AddComponent<CrossAdsEvent>();
    // The slot is its own container, so showing the promotion scales the slot itself.
    cross.container = engine::RectTransform::Of(slot);
    cross.sacle = scale;
    return cross;
}

void CrossAdsEvent::HideCrossAds() {
    Bridge* bridge = Bridge::Instance();
    if (bridge && container) bridge->HideCrossAds(*container);
}

}  // namespace pinwood

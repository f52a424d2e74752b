#pragma once
// Put on a screen to show the promotion in `container` (scaled by `sacle`) half a second after it asks, and
// to hide it again; both go through the bridge.

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace pinwood {

class CrossAdsEvent : public engine::Component {
  public:
    static constexpr float kDelay = 0.5f;

    engine::Ref<engine::RectTransform> container;
    float sacle = 1;

    void ShowCrossAds();
    void HideCrossAds();

    /// A container for the promotion under `parent`, with this component on it. Its placeholder image
    /// (invisible) goes when the promotion first shows there.
    static CrossAdsEvent& CreateSlot(engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 position,
                                     float scale);
};

}  // namespace pinwood

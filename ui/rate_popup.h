#pragma once
// Five stars asking for a rating. One to three stars close it; four or five light up and reveal the rate
// button, which opens the store page and marks the game as rated for good.

#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "services/cross_ads_event.h"

namespace pinwood {

class RatePopup : public engine::Component {
  public:
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr int kStars = 5;

    // Set by the layout before the popup is first shown; owned by the scene.
    engine::Ref<engine::GameObject> container;
    /// The five star buttons, left to right; each shows its star with an Image on its own object.
    std::vector<engine::Ref<engine::Button>> buttons;
    std::shared_ptr<engine::Texture> spActive, spInActive;
    engine::Ref<engine::Button> btnRate;
    /// The popup may be closed: set when the opening animation ends.
    bool allowClickClose = false;
    /// The promotion under the panel: shown once the panel is open, hidden on close.
    engine::Ref<CrossAdsEvent> crossAds;
    /// Stars lit.
    int rate = 0;

    void OnOpen();
    void OnClose();
    void ChangRate(int stars);
    void OnRateButtonClick();

    /// Wires the stars (1 to 3 close, 4 and 5 light up) and hides the rate button.
    void Awake() override;
};

}  // namespace pinwood

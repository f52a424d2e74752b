#pragma once
// The gift offer: a popup that opens by itself at the start of some levels with one look the player does
// not own, for a rewarded video. Its decline button grows in late, so the offer is seen before it can be
// turned down.

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/look_offer.h"

namespace pinwood {

class GifPopup : public engine::Component {
  public:
    static constexpr float kPanelSeconds = 0.5f;
    /// Real time between the panel's arrival and the decline button starting to grow.
    static constexpr float kDeclineWaitSeconds = 2.0f;
    static constexpr float kDeclineGrowSeconds = 0.5f;

    // Set by the layout; owned by the scene.
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> btnLoseIt;
    LookOffer offer;

    void OnOpen();
    /// Picks the offer; closes the popup when every look is owned.
    void GetItem();
    /// The take button: a video for the offered look; closes once it has paid.
    void OnBuyItem();
    void OnClose();

  private:
    void StopTweens();

    /// The opening's panel and decline tweens; a close stops them, so they cannot grow the next opening.
    engine::Ref<engine::Tween> panelTween_, declineTween_;
};

}  // namespace pinwood

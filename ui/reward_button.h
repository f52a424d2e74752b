#pragma once
// A small button offering one look the player does not own, for a rewarded video. The game screen re-rolls
// it at every level load and the win popup once it has opened; it hides when nothing is left to offer.

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "ui/look_offer.h"

namespace pinwood {

class RewardButton : public engine::Component {
  public:
    /// Shows the offered look; set by the layout.
    engine::Ref<engine::Image> image;
    LookOffer offer;

    /// Shows the button with a new offer, or hides it when every look is owned.
    void GetItem();
    /// The button's click: a video for the offered look; hidden once it has paid.
    void OnBuyItem();
};

}  // namespace pinwood

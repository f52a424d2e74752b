/*
 * Rolls a look offer onto a button and hides the button when the roll finds nothing or the video
 * has paid.
 */
#include "ui/reward_button.h"

#include "core/screen_trace.h"

namespace pinwood {

void RewardButton::GetItem() {
    ScreenTrace::SetActive(&gameObject(), true);
    offer.Pick();
    if (offer.ItemType == LookOffer::kNothing) {
        ScreenTrace::SetActive(&gameObject(), false);
        return;
    }
    if (image) image->sprite = offer.Sprite();
}

void RewardButton::OnBuyItem() {
    engine::Ref<RewardButton> self(this);
    // The button may be gone by the time the video pays, hence the tested Ref.
    offer.Buy([self] {
        if (self) ScreenTrace::SetActive(&self->gameObject(), false);
    });
}

}  // namespace pinwood

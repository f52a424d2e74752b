/*
 * Runs one showing of the gift popup. Opening hides the decline button, draws an offer and grows
 * the panel, whose completion starts the decline button's own delayed growth. An empty offer, a
 * tap on decline and a paid video all end in OnClose, which leaves the panel at zero scale for the
 * next opening.
 */
#include "ui/gif_popup.h"

#include "core/screen_trace.h"
#include "core/sound_manager.h"

namespace pinwood {

void GifPopup::OnOpen() {
    if (engine::Button* decline = btnLoseIt.get()) {
        decline->transform().SetLocalScale({0, 0, 0});
        decline->interactable = false;
    }
    SoundManager::PlayEffect("sfx_popup_gif");
    ScreenTrace::SetActive(&gameObject(), true);
    GetItem();
    // With nothing left to offer, GetItem has already closed the popup; a panel tween started now
    // would undo the zero scale OnClose left.
    if (!gameObject().activeSelf() || !container) return;
    StopTweens();
    engine::Ref<GifPopup> self(this);
    panelTween_ = &engine::Tween::Scale(container->transform(), 1.0f, kPanelSeconds)
                       .SetEase(engine::Ease::OutBack)
                       .OnComplete([self] {
                           if (self) ScreenTrace::Ready(self->gameObject());
                           engine::Button* decline = self ? self->btnLoseIt.get() : nullptr;
                           if (!decline) return;
                           engine::Ref<engine::Button> button(decline);
                           // Chained to the panel's arrival: the button can be pressed 2 + 0.5 =
                           // 2.5 s after it, not while still growing.
                           self->declineTween_ =
                               &engine::Tween::Scale(decline->transform(), 1.0f, kDeclineGrowSeconds)
                                    .SetDelay(kDeclineWaitSeconds)
                                    .SetUnscaled()
                                    .OnComplete([button] {
                                        if (button) button->interactable = true;
                                    });
                       });
}

void GifPopup::StopTweens() {
    for (auto* tween : {&panelTween_, &declineTween_}) {
        if (*tween) (*tween)->Kill();
        tween->Reset();
    }
}

void GifPopup::GetItem() {
    offer.Pick();
    if (offer.ItemType == LookOffer::kNothing) {
        OnClose();
        return;
    }
    if (image) image->sprite = offer.Sprite();
}

void GifPopup::OnBuyItem() {
    engine::Ref<GifPopup> self(this);
    offer.Buy([self] {
        if (self) self->OnClose();
    });
}

void GifPopup::OnClose() {
    // Must come before the scale is zeroed, or a running panel tween would grow it again.
    StopTweens();
    if (container) container->transform().SetLocalScale({0, 0, 0});
    ScreenTrace::SetActive(&gameObject(), false);
}

}  // namespace pinwood

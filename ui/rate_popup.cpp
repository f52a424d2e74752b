/*
 * Drives the rating popup: Awake wires the stars, OnOpen resets them and grows the panel, and the
 * end of that tween sets allowClickClose. OnClose returns early until then, so a tap on a low star
 * during the growth is ignored.
 */
#include "ui/rate_popup.h"

#include "core/screen_trace.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "services/bridge.h"
#include "ui/rate_controller.h"

namespace pinwood {

void RatePopup::Awake() {
    engine::Ref<RatePopup> self(this);
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        // Index 2 gives 3 stars and closes the popup; index 3 gives 4 and lights the stars.
        int stars = static_cast<int>(i) + 1;
        buttons[i]->onClick.AddListener([self, stars] {
            if (!self) return;
            if (stars <= 3) {
                self->OnClose();
            } else {
                self->ChangRate(stars);
            }
        });
    }
    if (btnRate) btnRate->gameObject().SetActive(false);
}

void RatePopup::ChangRate(int stars) {
    rate = stars;
    if (btnRate) btnRate->gameObject().SetActive(stars > 3);
    // The rate button appears on the open popup: tell a test driving the window where it is.
    if (allowClickClose && stars > 3) ScreenTrace::Ready(gameObject());
    // With stars at 4, indexes 0 to 3 take spActive and index 4 takes spInActive.
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        if (auto* image = buttons[i]->gameObject().GetComponent<engine::Image>())
            image->sprite = static_cast<int>(i) < stars ? spActive : spInActive;
    }
}

void RatePopup::OnOpen() {
    // Starting from one star also hides a rate button left showing by an earlier opening.
    ChangRate(1);
    ScreenTrace::SetActive(&gameObject(), true);
    if (!container) {
        allowClickClose = true;
        return;
    }
    engine::Ref<RatePopup> self(this);
    engine::Tween::Scale(container->transform(), 1.0f, kOpenSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetLink(gameObject())
        .OnComplete([self] {
            if (!self) return;
            self->allowClickClose = true;
            ScreenTrace::Ready(self->gameObject());
            if (self->crossAds) self->crossAds->ShowCrossAds();
        });
}

void RatePopup::OnClose() {
    if (!allowClickClose) return;
    allowClickClose = false;
    // OnOpen does not reset the scale itself, so without this the next opening would have nothing
    // to grow from.
    if (container) container->transform().SetLocalScale({0, 0, 0});
    if (crossAds) crossAds->HideCrossAds();
    ScreenTrace::SetActive(&gameObject(), false);
}

void RatePopup::OnRateButtonClick() {
    RateController::SetHasRate(true);
    if (Bridge* bridge = Bridge::Instance()) bridge->OpenRate();
    OnClose();
}

}  // namespace pinwood

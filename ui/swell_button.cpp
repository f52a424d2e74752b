/*
 * Holds a tap back while the button grows and shrinks, then hands it to the base button. The press
 * records whether the button was usable, and the click reads that note. Two chained tweens of
 * swellSeconds_ each separate an accepted tap from its handlers, while the sound starts at once.
 */
#include "ui/swell_button.h"

#include <utility>

#include "core/sound_manager.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace pinwood {

void SwellButton::OnPointerDown(const engine::PointerEventData& data) {
    Button::OnPointerDown(data);
    downRefused_ = !isActiveAndEnabled() || !IsInteractable();
}

void SwellButton::OnPointerClick(const engine::PointerEventData& data) {
    if (isAnimRun || std::exchange(downRefused_, false)) return;
    if (isEffect) {
        isAnimRun = true;
        // Read while no swell is running, so an enlarged scale is never taken for the resting one.
        // At 110 percent, a width scale of 0.5 grows to 0.55 and returns to 0.5.
        engine::Vec3 rest = transform().localScale();
        float k = percentScale / 100.0f;
        // The depth goes to 0 during the swell; a flat element does not show it.
        engine::Vec3 swollen{rest.x * k, rest.y * k, 0};
        bool unscaled = timeBase_ == engine::TimeBase::Unscaled;
        engine::Ref<SwellButton> self(this);
        // Copied because the handlers run after this call has returned.
        engine::PointerEventData kept = data;
        engine::Tween::Scale(transform(), swollen, swellSeconds_)
            .SetUnscaled(unscaled)
            .SetLink(gameObject())
            .OnComplete([self, rest, unscaled, kept] {
                if (!self) return;
                engine::Tween::Scale(self->transform(), rest, self->swellSeconds_)
                    .SetUnscaled(unscaled)
                    .SetLink(self->gameObject())
                    .OnComplete([self, kept] {
                        if (!self) return;
                        self->isAnimRun = false;
                        self->Button::OnPointerClick(kept);
                    });
            });
    } else {
        Button::OnPointerClick(data);
    }
    if (isSound) {
        if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySoundEffect(clickSound_, 1);
    }
}

}  // namespace pinwood

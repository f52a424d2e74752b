/*
 * Swings an object's local rotation through a damped sine driven by a linear tween, replacing
 * whatever rotation it had.
 */
#include "core/wiggle.h"

#include <cmath>
#include <numbers>

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace pinwood {

void Wiggle::Play(engine::GameObject& object) {
    engine::Ref<engine::GameObject> target(object);
    engine::Tween::Float(
        0, 1, kSeconds,
        [target](float t) {
            // At t = 1/12 the sine peaks and the damping leaves 18 * 11/12 = 16.5 degrees.
            if (target)
                target->transform().SetLocalRotation(kDegrees * (1 - t) *
                                                     std::sin(t * kTurns * 2 * std::numbers::pi_v<float>));
        })
        .SetEase(engine::Ease::Linear)
        .SetUnscaled()
        .SetLink(object);
}

}  // namespace pinwood

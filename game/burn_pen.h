#pragma once
// A burning-pen effect piece: shows itself with its particle burst for a second of real time, then hides and
// reports. Nothing in the game starts it; it is there for the scene's own bindings.

#include <functional>

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace pinwood {

class BurnPen : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> particle;

    static constexpr float kBurnSeconds = 1;

    /// Shows the piece and plays the particle; a second later (real time) hides it and runs `callback`.
    void StartBurn(std::function<void()> callback);
    /// Bound to the piece's animation end: the piece hides.
    void OnAnimationComplete();
};

}  // namespace pinwood

#pragma once
// A lock piece drawn over a held screw. A tap on the screw shakes it with the refusal sound; breaking it
// bursts its particle, plays the unlock sound and fades it out; undo can call the fade off so it never hides
// a lock that was put back.

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/board_piece.h"

namespace pinwood {

class Lock : public engine::Component, public BoardPiece {
  public:
    /// Played when the lock breaks; a child of the lock.
    engine::Ref<engine::ParticleSystem> particle;

    static constexpr float kFadeSeconds = 1.0f;

    /// The held screw was tapped.
    void Refuse();
    void Broken();
    /// Stops a fade in progress and shows the lock opaque or hides it.
    void Restore(bool shown);
    bool fading() const;

  private:
    engine::Ref<engine::Tween> fade_;
};

}  // namespace pinwood

#include "game/wood.h"

#include "engine/physics/collision2d.h"

namespace pinwood {

void Wood::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.velocity.SqrLength() <= kImpactSqrSpeed) return;
    ++impacts;
    // SoundManager::PlaySoundEffect("sfx_wood", 1) joins with the sound manager.
}

}  // namespace pinwood

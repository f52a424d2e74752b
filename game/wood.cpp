#include "game/wood.h"

#include "core/sound_manager.h"
#include "engine/physics/collision2d.h"

namespace pinwood {

void Wood::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.velocity.SqrLength() <= kImpactSqrSpeed) return;
    ++impacts;
    SoundManager::PlayEffect("sfx_wood");
}

}  // namespace pinwood

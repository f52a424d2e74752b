#include "game/wood.h"

#include "core/sound_manager.h"
#include "engine/physics/collision2d.h"

namespace pinwood {

// Contacts are told after the step that found them: the body's velocity now is the one after the hit,
// so a plank stopped dead is silent. (The collision's own velocity is from before the hit was resolved.)
void Wood::OnCollisionEnter2D(const engine::Collision2D&) {
    engine::Rigidbody2D* own = body.get();
    if (!own || own->velocity().SqrLength() <= kImpactSqrSpeed) return;
    ++impacts;
    SoundManager::PlayEffect("sfx_wood");
}

}  // namespace pinwood

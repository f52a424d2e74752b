#include "game/wood.h"

#include "core/sound_manager.h"
#include "engine/physics/collision2d.h"
#include "engine/render/camera.h"

namespace pinwood {

bool Wood::Pinned() const {
    for (const auto& ref : hingeJoints)
        if (const engine::HingeJoint2D* joint = ref.get();
            joint && joint->enabled() && joint->connectedBody())
            return true;
    return false;
}

void Wood::Start() {
    wasPinned_ = Pinned();
}

void Wood::Update() {
    bool pinned = Pinned();
    if (wasPinned_ && !pinned) SoundManager::PlayEffect("sfx_whoosh");
    wasPinned_ = pinned;
    // Out of view is off the board for the player, long before the win test counts the plank gone.
    const engine::Camera* camera = engine::Camera::main();
    float depth =
        camera ? camera->transform().position().y - camera->orthographicSize - transform().position().y : 0;
    bool below = camera && !pinned && depth > 1;
    if (below && !leftView_) SoundManager::PlayEffect("sfx_clatter");
    leftView_ = below || (leftView_ && !pinned);  // an undo that pins it again lets it clatter again
    if (engine::Rigidbody2D* own = body.get(); own && own->simulated() && !pinned && depth > kParkedBelowView)
        own->SetSimulated(false);
}

// Contacts are told after the step that found them: the body's velocity now is the one after the hit,
// so a plank stopped dead is silent. (The collision's own velocity is from before the hit was resolved.)
void Wood::OnCollisionEnter2D(const engine::Collision2D&) {
    engine::Rigidbody2D* own = body.get();
    if (!own || own->velocity().SqrLength() <= kImpactSqrSpeed) return;
    ++impacts;
    SoundManager::PlayEffect("sfx_wood");
}

}  // namespace pinwood

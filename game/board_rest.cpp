/*
 * Counts each plank's slow frames in a row, so Step must run once per frame after Arm and does
 * nothing once disarmed.
 */
#include "game/board_rest.h"

#include <cmath>

#include "game/wood.h"

namespace pinwood {

bool BoardRest::Slow(const Wood& wood) {
    const engine::Rigidbody2D* body = wood.body.get();
    if (!body || !body->simulated() || !body->isAwake()) return true;
    engine::Vec2 v = body->velocity();
    return v.x * v.x + v.y * v.y <= kRestSqrSpeed && std::abs(body->angularVelocity()) <= kRestSpin;
}

void BoardRest::Arm(const std::vector<engine::Ref<Wood>>& woods) {
    woods_ = &woods;
    planks_.assign(woods.size(), Plank{});
    // Planks already out of view at the start are never reported as leaving.
    for (size_t i = 0; i < woods.size(); ++i)
        if (const Wood* w = woods[i].get()) planks_[i].gone = w->leftView();
}

bool BoardRest::Step() {
    if (!woods_) return false;
    bool changed = false, still = true;
    for (size_t i = 0; i < planks_.size() && i < woods_->size(); ++i) {
        const Wood* w = (*woods_)[i].get();
        Plank& p = planks_[i];
        if (!w || p.gone) continue;
        if (w->leftView()) {
            p.gone = changed = true;
            continue;
        }
        p.slowFrames = Slow(*w) ? p.slowFrames + 1 : 0;
        // Equality, not >=, reports a rest once; a plank that speeds up restarts from 0 and can be
        // reported again.
        if (p.slowFrames == kRestFrames) changed = true;
        if (p.slowFrames < kRestFrames) still = false;
    }
    if (still) Disarm();
    return changed;
}

}  // namespace pinwood

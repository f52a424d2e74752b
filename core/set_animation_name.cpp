#include "core/set_animation_name.h"

#include "engine/log/debug_log.h"
#include "engine/scene/game_object.h"

namespace pinwood {

void SetAnimationName::SetAnimationname() {
    if (!skeleton) skeleton = gameObject().GetComponent<engine::SkeletonAnimation>();
    engine::SkeletonAnimation* s = skeleton.get();
    if (!s) {
        engine::Debug::LogWarning(gameObject().name + ": SetAnimationName has no skeleton on its object");
        return;
    }
    // The state logs an unknown name and keeps what plays.
    if (s->state().SetAnimation(0, animationName, true)) s->ApplyNow();
}

}  // namespace pinwood

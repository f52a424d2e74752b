#pragma once
// Lets a binding on an object (an animation event, a button) switch the skeleton on that object to one
// configured animation.

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/component.h"

namespace pinwood {

class SetAnimationName : public engine::Component {
  public:
    /// The skeleton on this object; looked up at the first call.
    engine::Ref<engine::SkeletonAnimation> skeleton;
    std::string animationName;

    /// Plays `animationName` looping on track 0 of the skeleton on this object; an object without one,
    /// or a name the skeleton lacks, is logged and left as it is.
    void SetAnimationname();
};

}  // namespace pinwood

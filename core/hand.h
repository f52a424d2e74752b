#pragma once
// A guiding hand on a pose sequence or a screen: plays its start, move and end animations when a binding
// asks, and keeps moving while the game is paused.

#include <string>
#include <string_view>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/component.h"

namespace pinwood {

class Hand : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> anim;
    std::string _start, _move, _end;

    /// Each plays its animation on track 0 unless it is already the one playing there.
    void PlayAnimStart();
    void PlayAnimMove();
    void PlayAnimEnd();
    /// True when `name` is what track 0 of `anim` plays now.
    bool IsPlaying(std::string_view name) const;

    /// At time scale 0 the skeleton's own clock stands still, so the hand steps it on real time.
    void Update() override;

  private:
    void Play(const std::string& name, bool loop);
};

}  // namespace pinwood

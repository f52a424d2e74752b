#pragma once
// Fades of whole objects and of single sprites and skeletons: value tweens on game (scaled) time with the
// tween facility's default easing, linked to the faded piece's object so they die with it. A whole object's
// lines (ropes, wires) fade with its sprites, so a board piece drawn as a line leaves with the rest.

#include <functional>

#include "engine/anim/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace pinwood {

class Utils {
  public:
    /// Activates `object` and fades its sprites, lines and skeletons in from transparent to opaque over
    /// `time`. The pieces are those of the object and of descendants whose own active flag is on.
    static void FadeShow(engine::GameObject& object, float time);
    /// Fades the same pieces out over `time` (sprites and lines from their present alpha, skeletons from
    /// opaque), then deactivates `object`. An object with none of them is left active.
    static void FadeHide(engine::GameObject& object, float time);
    /// Fades one sprite's alpha, keeping its red, green and blue; fading in activates its object first.
    /// A null renderer runs `done` at once.
    static void FadeSpriteRenderer(engine::SpriteRenderer* renderer, float duration, bool fadeIn,
                                   std::function<void()> done = {});
    /// Fades one skeleton's overall alpha from 0 to 1 or from 1 to 0 (a fade-out always starts opaque).
    /// A null skeleton runs `done` at once.
    static void FadeSkeleton(engine::SkeletonAnimation* skeleton, float duration, bool fadeIn,
                             std::function<void()> done = {});
};

}  // namespace pinwood

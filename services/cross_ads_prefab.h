#pragma once
// The one promotion view: a framed video with the promoted game's name under it. Its button runs
// OnClickCross. Build() makes the view in code, as the template of the view would.

#include <functional>
#include <memory>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/animation_curve.h"
#include "engine/ui/text.h"

namespace pinwood {

class CrossAdsPrefab : public engine::Component {
  public:
    /// The view's size in canvas units.
    static constexpr float kWidth = 336, kHeight = 250;

    engine::Ref<engine::GameObject> parent;
    engine::Ref<engine::Text> textGameName;
    /// The framed video: an image of the video texture with a canvas group.
    engine::Ref<engine::GameObject> viewFrame;
    engine::Ref<engine::GameObject> objCrossAds;
    /// The easing of the frame's scale-in: a small overshoot.
    engine::AnimationCurve curveIn{{0, 0}, {0.7f, 1.08f}, {1, 1}};
    std::function<void()> OnClickCross;

    void ClickCrossAds();

    /// The view under `parent`, showing `videoTexture` in its frame.
    static CrossAdsPrefab& Build(engine::GameObject& parent, std::shared_ptr<engine::Texture> videoTexture);
};

}  // namespace pinwood

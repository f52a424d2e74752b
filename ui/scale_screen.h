#pragma once
// Fits the board camera and the UI scaler to the screen's shape. Screens narrower than the UI's reference
// shape see more of the board (the view only ever grows); the scaler favours the width on tall screens and
// the height on wide ones. Applied at creation and again whenever the window changes size, always from the
// authored camera size, so a resize back restores the first framing.

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class CanvasScaler;
}  // namespace engine

namespace pinwood {

class ScaleScreen : public engine::Component {
  public:
    explicit ScaleScreen(engine::Ref<engine::CanvasScaler> scaler = {}) : UICanvas(scaler) {}

    /// The UI scaler to balance; set by the layout, owned by the scene.
    engine::Ref<engine::CanvasScaler> UICanvas;
    /// The camera on this component's object (taken at creation).
    engine::Ref<engine::Camera> c;

    /// The orthographic size for `screen` pixels: `authored` widened by reference aspect over screen aspect,
    /// never below `authored`.
    static float FittedSize(float authored, engine::Vec2 reference, engine::Vec2 screen);
    /// The scaler match for a screen aspect rounded to two decimals: 0.2 below 0.5, 1 above, `authored` at
    /// exactly 0.5.
    static float MatchFor(float roundedAspect, float authored);

    void Awake() override;
    void Update() override;

  private:
    void Apply();

    float authoredSize_ = 0;
    float authoredMatch_ = 0;
    engine::Vec2 appliedScreen_;
};

}  // namespace pinwood

#pragma once
// Widens the board camera further on screens narrower than 1:2, so tall phones and thin windows still show
// the whole board. Applied at creation and again whenever the window changes size (after ScaleScreen,
// which works in Update while this works in LateUpdate).

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace pinwood {

class CameraViewportHandle : public engine::Component {
  public:
    explicit CameraViewportHandle(engine::Ref<engine::Camera> camera = {}) : mainCamera(camera) {}

    /// The orthographic camera to adjust; set by the layout (the main camera when left empty).
    engine::Ref<engine::Camera> mainCamera;
    /// The screen's width-to-height ratio divided by 0.5, as last applied.
    float scaleheight = 1;

    /// (width / height) * 2 for a screen of `screen` pixels.
    static float ScaleHeightFor(engine::Vec2 screen);

    void Awake() override;
    void LateUpdate() override;

  private:
    void Apply();

    engine::Vec2 appliedScreen_;
    float setSize_ = 0;     // the size this component last wrote
    float setDivisor_ = 1;  // what it divided by to get there
};

}  // namespace pinwood

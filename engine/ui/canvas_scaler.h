#pragma once
// Scales a canvas so layouts authored at a reference resolution fit any screen: the scale follows the
// screen's width, its height, or a blend of the two (matchWidthOrHeight 0 = width, 1 = height). The blend
// is taken between the logarithms of the two ratios, so a screen twice as wide and half as high gives 1 at
// match 0.5.

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution{1080, 1920};
    /// 0 follows the width, 1 the height; values outside 0..1 are clamped.
    float matchWidthOrHeight = 0;

    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);
    /// Canvas units to screen pixels for the current screen size (kept until the screen or a field changes).
    float scaleFactor() const;

  private:
    struct Kept {
        Vec2 screen, reference;
        float match = 0, factor = 0;  // factor 0: nothing kept yet
    };
    mutable Kept kept_;
};

}  // namespace engine

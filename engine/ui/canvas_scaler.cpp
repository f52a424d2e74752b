/*
 * Blends the width and height ratios into one scale and keeps it until the screen size or a
 * setting changes.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float t = std::clamp(match, 0.0f, 1.0f);
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms weighs ratios evenly: width ratio 4 and height ratio 1 at match 0.5 give
    // 2^(2 - 1) = 2, not 2.5.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float CanvasScaler::scaleFactor() const {
    Vec2 screen = Camera::screenSize();
    if (kept_.factor == 0 || kept_.screen != screen || kept_.reference != referenceResolution ||
        kept_.match != matchWidthOrHeight)
        kept_ = {screen, referenceResolution, matchWidthOrHeight,
                 ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight)};
    return kept_.factor;
}

}  // namespace engine

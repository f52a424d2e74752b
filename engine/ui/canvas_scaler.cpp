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
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float CanvasScaler::scaleFactor() const {
    return ScaleFactorFor(Camera::screenSize(), referenceResolution, matchWidthOrHeight);
}

}  // namespace engine

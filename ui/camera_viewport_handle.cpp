/*
 * Widens the camera's view by dividing its orthographic size, and remembers the result and divisor
 * so the next resize starts from the unwidened size.
 */
#include "ui/camera_viewport_handle.h"

#include "engine/render/camera.h"

namespace pinwood {

float CameraViewportHandle::ScaleHeightFor(engine::Vec2 screen) {
    return screen.y > 0 ? screen.x / screen.y * 2.0f : 1.0f;
}

void CameraViewportHandle::Awake() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    Apply();
}

void CameraViewportHandle::LateUpdate() {
    if (!(engine::Camera::screenSize() == appliedScreen_)) Apply();
}

void CameraViewportHandle::Apply() {
    appliedScreen_ = engine::Camera::screenSize();
    scaleheight = ScaleHeightFor(appliedScreen_);
    if (!mainCamera) return;
    float& size = mainCamera->orthographicSize;
    // Undo our own last widening unless something (ScaleScreen) has set the size afresh since.
    float base = size == setSize_ ? size * setDivisor_ : size;
    // At 1080 x 2400 the ratio is 0.9, so size 9 becomes 10; the next resize multiplies 10 by 0.9
    // to recover 9.
    setDivisor_ = scaleheight < 1 ? scaleheight : 1.0f;
    size = base / setDivisor_;
    setSize_ = size;
}

}  // namespace pinwood

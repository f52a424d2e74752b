/*
 * Converts between world units and screen pixels for an orthographic view. The main camera and the
 * screen size are shared by the whole program, so changing the size alters every camera's mapping
 * at once. Both conversions pass through the viewport rectangle measured from the bottom left, and
 * flip y because screen pixels count down from the top.
 */
#include "engine/render/camera.h"

#include "engine/scene/game_object.h"

namespace engine {
namespace {
Ref<Camera> g_main;
Vec2 g_screen{1080, 1920};
}  // namespace

Camera* Camera::main() {
    return g_main.get();
}

void Camera::MakeMain() {
    g_main = this;
}

Vec2 Camera::screenSize() {
    return g_screen;
}

void Camera::SetScreenSize(Vec2 pixels) {
    g_screen = pixels;
}

void Camera::Awake() {
    if (!g_main) g_main = this;
}

void Camera::OnDestroy() {
    if (g_main == this) g_main.Reset();
}

float Camera::aspect() const {
    float h = g_screen.y * viewportHeight;
    // A viewport with no height reports a square aspect instead of dividing by zero.
    return h > 0 ? g_screen.x * viewportWidth / h : 1.0f;
}

float Camera::UnitsPerPixel() const {
    float h = g_screen.y * viewportHeight;
    return h > 0 ? 2 * orthographicSize / h : 0.0f;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    Vec2 center = transform().position().xy();
    float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
    float vx = viewportX * g_screen.x, vy = viewportY * g_screen.y;
    float vw = viewportWidth * g_screen.x, vh = viewportHeight * g_screen.y;
    float fromLeft = vx + ((world.x - center.x) / (2 * halfWidth) + 0.5f) * vw;
    float fromBottom = vy + ((world.y - center.y) / (2 * halfHeight) + 0.5f) * vh;
    // With the default screen and viewport, size 5 and the camera at the origin, world (0, 5)
    // gives fromBottom 1920 and so lands on (540, 0).
    return {fromLeft, g_screen.y - fromBottom};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec2 center = transform().position().xy();
    float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
    float vx = viewportX * g_screen.x, vy = viewportY * g_screen.y;
    float vw = viewportWidth * g_screen.x, vh = viewportHeight * g_screen.y;
    float fromBottom = g_screen.y - screen.y;
    return {center.x + ((screen.x - vx) / vw - 0.5f) * 2 * halfWidth,
            center.y + ((fromBottom - vy) / vh - 0.5f) * 2 * halfHeight};
}

}  // namespace engine

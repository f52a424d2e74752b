/*
 * Holds the main camera and the screen size the cameras share, and maps world points to pixels and
 * back through one viewport rectangle and aspect, so the two directions stay inverses.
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
    // Destroying another camera leaves main alone; once cleared, the next camera to awake takes
    // the place.
    if (g_main == this) g_main.Reset();
}

float Camera::aspect() const {
    float h = g_screen.y * viewportHeight;
    // A full 1080x1920 viewport gives 0.5625; one without height gives 1 instead of dividing by
    // zero.
    return h > 0 ? g_screen.x * viewportWidth / h : 1.0f;
}

float Camera::UnitsPerPixel() const {
    float h = g_screen.y * viewportHeight;
    return h > 0 ? 2 * orthographicSize / h : 0.0f;
}

Camera::ScreenMapping Camera::WorldToScreen() const {
    float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
    return {transform().position().xy(),
            2 * halfWidth,
            2 * halfHeight,
            viewportX * g_screen.x,
            viewportY * g_screen.y,
            viewportWidth * g_screen.x,
            viewportHeight * g_screen.y,
            g_screen.y};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec2 center = transform().position().xy();
    float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
    float vx = viewportX * g_screen.x, vy = viewportY * g_screen.y;
    float vw = viewportWidth * g_screen.x, vh = viewportHeight * g_screen.y;
    // Flips y to count up from the bottom. With the defaults and the camera at the origin, pixel
    // (0, 0) becomes world (-2.8125, 5).
    float fromBottom = g_screen.y - screen.y;
    return {center.x + ((screen.x - vx) / vw - 0.5f) * 2 * halfWidth,
            center.y + ((fromBottom - vy) / vh - 0.5f) * 2 * halfHeight};
}

}  // namespace engine

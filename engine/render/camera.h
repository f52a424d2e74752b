#pragma once
// Orthographic camera looking down -z... at the board: `orthographicSize` is half the visible height in world
// units; the width follows the aspect of the screen it draws to. Maps world points to screen pixels and back.

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class Camera : public Component {
  public:
    float orthographicSize = 5;
    Color backgroundColor = Color::Hex(0x2b1d14);
    /// Part of the screen this camera draws to, in 0..1 of the screen (x, y from bottom left, w, h).
    float viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;

    /// The camera marked main (the first one added, unless another claims it).
    static Camera* main();
    void MakeMain();

    /// Screen size in pixels the camera maps to (from the render device; 1080x1920 when headless).
    static Vec2 screenSize();
    static void SetScreenSize(Vec2 pixels);

    float aspect() const;
    /// Where world points land on the screen, with the camera's view read once: for the many points of one
    /// drawing (the same arithmetic as WorldToScreenPoint, so the same pixels).
    struct ScreenMapping {
        Vec2 center;
        float width = 1, height = 1;  // the view in world units
        float vx = 0, vy = 0, vw = 0, vh = 0, screenHeight = 0;
        Vec2 operator()(Vec2 world) const {
            float fromLeft = vx + ((world.x - center.x) / width + 0.5f) * vw;
            float fromBottom = vy + ((world.y - center.y) / height + 0.5f) * vh;
            return {fromLeft, screenHeight - fromBottom};
        }
    };
    ScreenMapping WorldToScreen() const;
    /// Screen pixels have their origin at the top left, y down.
    Vec2 WorldToScreenPoint(Vec2 world) const { return WorldToScreen()(world); }
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    /// World units per screen pixel.
    float UnitsPerPixel() const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine

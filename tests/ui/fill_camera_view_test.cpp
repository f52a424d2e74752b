/*
 * Checks that a background sprite is sized to cover the camera's view without distortion and is
 * centred on the camera. Each window shape gets a runtime, camera and sprite of its own, and one
 * frame does the fitting.
 */
#include "ui/fill_camera_view.h"

#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {

TEST(FillCameraView, CoversTheViewOfEveryWindowShapeKeepingThePictureProportions) {
    struct Case {
        Vec2 screen;
        Vec2 expectedSize;  // picture is 9:16, camera half-height 5
    };
    // The view is 10 units high. The square window makes it 10 wide, so the height becomes 10 * 16
    // / 9 = 17.78. At 400x1200 it is only 3.33 wide, so the height of 10 decides and the picture
    // overhangs at 5.625.
    const Case cases[] = {
        {{540, 960}, {5.625f, 10}},    // same shape: exact fit
        {{960, 960}, {10, 17.7778f}},  // square window: width decides
        {{400, 1200}, {5.625f, 10}},   // narrower than the picture: height decides
    };
    for (const Case& c : cases) {
        Runtime runtime;
        Camera::SetScreenSize(c.screen);
        auto& cameraObject = GameObject::Create("camera");
        // Away from the origin, so that the position checks fail if the background stays where it
        // was created.
        cameraObject.transform().SetLocalPosition({1, 2, -10});
        cameraObject.AddComponent<Camera>().orthographicSize = 5;
        auto& background = GameObject::Create("background");
        auto& sprite = background.AddComponent<SpriteRenderer>();
        sprite.sprite = Texture::FromPixels(9, 16, std::vector<uint8_t>(9 * 16 * 4, 255));
        background.AddComponent<pinwood::FillCameraView>();
        runtime.Frame(Runtime::kFrame);
        ASSERT_TRUE(sprite.size.has_value());
        EXPECT_NEAR(sprite.size->x, c.expectedSize.x, 1e-3);
        EXPECT_NEAR(sprite.size->y, c.expectedSize.y, 1e-3);
        EXPECT_FLOAT_EQ(background.transform().position().x, 1);
        EXPECT_FLOAT_EQ(background.transform().position().y, 2);
    }
    // The size is static and would otherwise carry over to later tests.
    Camera::SetScreenSize({1080, 1920});
}

}  // namespace

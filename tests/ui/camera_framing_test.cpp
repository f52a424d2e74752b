/*
 * Checks what three components make of the screen shape: two of them widen the camera's view, and
 * two set the canvas scaler's match. The tests set the static screen size first and then build the
 * scene, because the components frame the camera as soon as they are added and again in the frame
 * after a resize. Expected sizes are worked out from the authored size and the aspect ratio, width
 * over height. The last test is apart from the rest: it checks that an object follows the pointer
 * through the main camera.
 */
#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "game/game_controller.h"
#include "ui/camera_viewport_handle.h"
#include "ui/follow_camera.h"
#include "ui/scale_screen.h"

using engine::Camera;
using engine::CanvasScaler;
using engine::Vec2;
using pinwood::CameraViewportHandle;
using pinwood::ScaleScreen;

namespace {

// Half the height of the view in world units, the base of every expected size below. The view
// handle test never sets it on its camera, so it also relies on a new camera starting at 5.
constexpr float kAuthoredSize = 5;
// Differs from 0, 0.2 and 1, the values the components write, so finding 0.5 afterwards proves
// that nothing touched the match.
constexpr float kAuthoredMatch = 0.5f;

// Borrowed pointers into the scene: they are of no use once the test has destroyed the two
// objects.
struct Framing {
    Camera* camera;
    CanvasScaler* scaler;
};

// The layout's order: the camera with ScaleScreen first, then the viewport handle on the same camera.
Framing Build(bool withViewportHandle) {
    auto& canvas = engine::GameObject::Create("Canvas");
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = kAuthoredMatch;
    auto& object = engine::GameObject::Create("Main Camera");
    object.transform().SetLocalPosition({0, 0, -10});
    // Size and main camera are settled before the components below are attached, since those work
    // on the camera at once; the shape test reads the result without running a frame.
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = kAuthoredSize;
    camera.MakeMain();
    object.AddComponent<ScaleScreen>(engine::Ref<CanvasScaler>(scaler));
    if (withViewportHandle) object.AddComponent<CameraViewportHandle>(engine::Ref<Camera>(camera));
    return {&camera, &scaler};
}

}  // namespace

class CameraFramingTest : public testing::Test {
  protected:
    // The screen size is static and outlives the runtime, so a test that ends on a tall screen
    // would change the framing in the next one.
    void TearDown() override { Camera::SetScreenSize({1080, 1920}); }
    engine::Runtime runtime;
};

// For 1080x2340 the aspect is 0.4615. The first component gives 5 * 0.5625 / 0.4615 = 6.094, the
// second divides that by 0.4615 * 2 = 0.923, which makes 6.602. At 1000x2000 the second factor is
// exactly 1, so only the first step shows: 5.625.
TEST_F(CameraFramingTest, ScreenShapesAgainstAPortraitReference) {
    struct Case {
        const char* name;
        Vec2 screen;
        float size;   // after both components
        float match;  // ScaleScreen's choice
    } cases[] = {
        // Same shape as the reference: authored size; the aspect rounds to 0.56, above 0.5.
        {"9:16", {1080, 1920}, kAuthoredSize, 1.0f},
        // Taller: widened by the aspect ratio, then once more by (9 / 19.5) * 2.
        {"9:19.5", {1080, 2340}, kAuthoredSize * (0.5625f / (1080.0f / 2340)) / (1080.0f / 2340 * 2), 0.2f},
        // Exactly 1:2: widened by ScaleScreen only; the match stays as authored.
        {"1:2", {1000, 2000}, kAuthoredSize * 0.5625f / 0.5f, kAuthoredMatch},
        // Wider than the reference: the view never shrinks.
        {"3:4", {1500, 2000}, kAuthoredSize, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera::SetScreenSize(c.screen);
        Framing framing = Build(true);
        // Read straight after the build, with no frame between, so this covers the framing done on
        // attachment and not the one done on a resize.
        EXPECT_NEAR(framing.camera->orthographicSize, c.size, 1e-4f);
        EXPECT_FLOAT_EQ(framing.scaler->matchWidthOrHeight, c.match);
        engine::GameObject::Destroy(&framing.camera->gameObject());
        engine::GameObject::Destroy(&framing.scaler->gameObject());
        runtime.Frames(1);
    }
}

// Here scaleheight is the aspect divided by 0.5: 900 / 2000 = 0.45 gives 0.9, and the size grows
// to 5 / 0.9 = 5.556. At 1 or more the size is left alone, so 1.125 does not shrink the view.
TEST_F(CameraFramingTest, ViewportHandleAloneLeavesScreensOfAtLeastOneToTwo) {
    struct Case {
        Vec2 screen;
        float scaleheight;
        float size;
    } cases[] = {
        {{1000, 2000}, 1.0f, kAuthoredSize},
        {{1080, 1920}, 1.125f, kAuthoredSize},
        {{900, 2000}, 0.9f, kAuthoredSize / 0.9f},
    };
    for (const Case& c : cases) {
        Camera::SetScreenSize(c.screen);
        auto& object = engine::GameObject::Create("Camera");
        auto& camera = object.AddComponent<Camera>();
        auto& handle = object.AddComponent<CameraViewportHandle>(engine::Ref<Camera>(camera));
        EXPECT_FLOAT_EQ(handle.scaleheight, c.scaleheight);
        EXPECT_NEAR(camera.orthographicSize, c.size, 1e-5f);
        engine::GameObject::Destroy(&object);
        runtime.Frames(1);
    }
}

// A window can change shape where a phone cannot: the framing follows every resize, from the authored size.
TEST_F(CameraFramingTest, ResizingTheWindowFramesAgainAndBackRestores) {
    // Starts on the reference shape, where both components leave the size at 5, so the changes
    // below come from the resizes alone.
    Camera::SetScreenSize({1080, 1920});
    Framing framing = Build(true);
    runtime.Frames(1);
    ASSERT_NEAR(framing.camera->orthographicSize, kAuthoredSize, 1e-5f);

    Camera::SetScreenSize({1080, 2340});
    runtime.Frames(1);
    float tall = kAuthoredSize * (0.5625f / (1080.0f / 2340)) / (1080.0f / 2340 * 2);
    EXPECT_NEAR(framing.camera->orthographicSize, tall, 1e-4f);
    EXPECT_FLOAT_EQ(framing.scaler->matchWidthOrHeight, 0.2f);
    // Were the factors applied to the current size in each frame, 6.602 would keep growing here.
    runtime.Frames(3);  // no resize: nothing compounds
    EXPECT_NEAR(framing.camera->orthographicSize, tall, 1e-4f);

    Camera::SetScreenSize({1080, 1920});
    runtime.Frames(1);
    // Since the view is never shrunk, getting back to 5 is possible only if a resize starts from
    // the authored size and not from the 6.602 in force.
    EXPECT_NEAR(framing.camera->orthographicSize, kAuthoredSize, 1e-4f);
    EXPECT_FLOAT_EQ(framing.scaler->matchWidthOrHeight, 1.0f);
}

// The game controller sets the same scaler's match at its start, after ScaleScreen, and its rule holds:
// width up to a rounded aspect of 0.56, height above. A resize applies both again in the same order.
TEST_F(CameraFramingTest, TheGameControllersMatchComesLastAndHolds) {
    // The aspect is rounded to two decimals before it is compared: 1080 / 1895 = 0.5699 becomes
    // 0.57 and picks height, while 1130 / 2000 = 0.565 becomes 0.56 and picks width. For 9:16
    // ScaleScreen alone would choose 1, so the 0 expected there shows whose value was written
    // last.
    struct Case {
        const char* name;
        Vec2 screen;
        float match;
    } cases[] = {
        {"9:16 rounds to 0.56", {1080, 1920}, 0},
        {"0.57", {1080, 1895}, 1},
        {"0.565 is a tie and goes to the even 0.56", {1130, 2000}, 0},
        {"9:19.5", {1080, 2340}, 0},
        {"3:4", {1500, 2000}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera::SetScreenSize(c.screen);
        Framing framing = Build(false);
        auto& controllerObject = engine::GameObject::Create("GameController");
        auto& controller = controllerObject.AddComponent<pinwood::GameController>();
        // Handed over before the first frame, in which the controller starts and sets the match.
        controller.canvasScaler = framing.scaler;
        runtime.Frames(1);
        EXPECT_FLOAT_EQ(framing.scaler->matchWidthOrHeight, c.match);

        Camera::SetScreenSize({1080, 1895});
        runtime.Frames(1);
        EXPECT_FLOAT_EQ(framing.scaler->matchWidthOrHeight, 1.0f) << "after a resize to 0.57";
        // The step that tells the order apart: at 0.57 both components choose 1, but at 9:16
        // ScaleScreen writes 1 and the controller 0.
        Camera::SetScreenSize({1080, 1920});
        runtime.Frames(1);
        EXPECT_FLOAT_EQ(framing.scaler->matchWidthOrHeight, 0.0f) << "after a resize to 9:16";
        for (engine::GameObject* object :
             {&framing.camera->gameObject(), &framing.scaler->gameObject(), &controllerObject})
            engine::GameObject::Destroy(object);
        runtime.Frames(1);
    }
}

TEST_F(CameraFramingTest, FollowerSitsUnderThePointerOnTheBoardPlane) {
    Camera::SetScreenSize({1080, 1920});
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.MakeMain();
    auto& follower = engine::GameObject::Create("Finger");
    follower.AddComponent<pinwood::followCamera>();

    engine::PointerEvent move;
    move.kind = engine::PointerEvent::Kind::Move;
    // Off centre on both axes, so a follower that stays at the origin fails.
    move.screen = {810, 480};
    engine::Input::QueueEvent(move);
    runtime.Frames(1);
    Vec2 expected = camera.ScreenToWorldPoint({810, 480});
    EXPECT_NEAR(follower.transform().position().x, expected.x, 1e-4f);
    EXPECT_NEAR(follower.transform().position().y, expected.y, 1e-4f);
    // The camera stands at z -10; the follower must take only x and y from the converted point and
    // not the camera's depth.
    EXPECT_FLOAT_EQ(follower.transform().position().z, 0.0f);
}

#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/input/ui_pointer_handler.h"
#include "engine/log/debug_log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "game/input_util.h"
#include "game/mouse_down.h"
#include "game/test.h"

using namespace engine;

namespace {

// A button in the top left quarter of the screen.
class Button final : public UiPointerHandler {
  public:
    bool IsPointerOverUi(Vec2 p) const override { return p.x < 540 && p.y < 960; }
    bool HandlePointer(const PointerEvent& e) override {
        return e.kind == PointerEvent::Kind::Down && IsPointerOverUi(e.screen);
    }
};

class TouchHelpers : public ::testing::Test {
  protected:
    TouchHelpers() { GameObject::Create("camera").AddComponent<Camera>(); }
    void Tap(Vec2 screen) {
        Input::QueueEvent({PointerEvent::Kind::Down, screen});
        runtime.Frame(Runtime::kFrame);
        Input::QueueEvent({PointerEvent::Kind::Up, screen});
        runtime.Frame(Runtime::kFrame);
    }
    Runtime runtime;
};

TEST_F(TouchHelpers, CheckTouchUiFollowsThePointer) {
    EXPECT_FALSE(pinwood::InputUtil::CheckTouchUI());  // no UI at all
    Button button;
    Input::SetUiHandler(&button);
    Input::QueueEvent({PointerEvent::Kind::Move, {100, 100}});
    runtime.Frame(Runtime::kFrame);
    EXPECT_TRUE(pinwood::InputUtil::CheckTouchUI());
    Input::QueueEvent({PointerEvent::Kind::Move, {900, 1500}});
    runtime.Frame(Runtime::kFrame);
    EXPECT_FALSE(pinwood::InputUtil::CheckTouchUI());
    Input::SetUiHandler(nullptr);
}

TEST_F(TouchHelpers, MouseDownClosesTheGuideOnATapOfItsCollider) {
    auto& area = GameObject::Create("cancel area");
    area.AddComponent<BoxCollider2D>().SetSize({2, 2});
    int closed = 0;
    area.AddComponent<pinwood::MouseDown>().SetCloseGuide([&] { ++closed; });
    Tap(Camera::main()->WorldToScreenPoint({2, 2}));
    EXPECT_EQ(closed, 0);
    Tap(Camera::main()->WorldToScreenPoint({0.5f, 0.5f}));
    EXPECT_EQ(closed, 1);
}

TEST_F(TouchHelpers, ProbeLogsTheOverlappingObjectOnItsMask) {
    MemoryLog log;
    auto& probe = GameObject::Create("probe");
    probe.AddComponent<CircleCollider2D>().SetRadius(0.2f);
    auto& test = probe.AddComponent<pinwood::Test>();
    test.radius = 0.1f;
    test.LayerMask = PhysicsLayers::Bit(8);
    auto& plank = GameObject::Create("plank");
    plank.layer = 8;
    plank.transform().SetPosition(Vec2{0.5f, 0});
    plank.AddComponent<BoxCollider2D>().SetSize({0.85f, 0.2f});
    Tap(Camera::main()->WorldToScreenPoint({0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "plank"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    plank.layer = 9;
    plank.GetComponent<Collider2D>()->SetEnabled(false);  // picks the new layer up when rebuilt
    plank.GetComponent<Collider2D>()->SetEnabled(true);
    Tap(Camera::main()->WorldToScreenPoint({0, 0}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace

/*
 * Feeds pointer events through the engine's input queue, one frame at a time, and checks which
 * callbacks InputManager raises and which object it finds under the pointer. The fixture wires
 * each callback to append a short name to one shared list, so a test compares both the kind and
 * the order of what was raised. A frame must run after an event is queued before its effect can be
 * read, and tests that care about a single step clear the list just before it.
 */
#include "game/input_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/input/ui_pointer_handler.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"

using namespace engine;
using pinwood::InputManager;

namespace {

// Everything is UI, or nothing is.
class WholeScreenUi final : public UiPointerHandler {
  public:
    bool covers = true;
    bool IsPointerOverUi(Vec2) const override { return covers; }
    // Claims only the press; moves and releases are reported as unhandled even while the UI covers
    // the screen.
    bool HandlePointer(const PointerEvent& e) override {
        return covers && e.kind == PointerEvent::Kind::Down;
    }
};

class InputManagerTest : public ::testing::Test {
  protected:
    InputManagerTest() {
        GameObject::Create("camera").AddComponent<Camera>();
        manager = &GameObject::Create("input").AddComponent<InputManager>();
        // Builds a callback for each name; the inner lambda copies the pointer to a string
        // literal, which stays valid after this constructor ends.
        auto log = [this](const char* name) { return [this, name] { events.push_back(name); }; };
        manager->OnPress = log("press");
        manager->OnHold = log("hold");
        manager->OnRelease = log("release");
        manager->OnSwipeLeft = log("left");
        manager->OnSwipeRight = log("right");
        manager->OnSwipeUp = log("up");
        manager->OnSwipeDown = log("down");
    }
    void Send(PointerEvent::Kind kind, Vec2 screen, float frame = Runtime::kFrame) {
        Input::QueueEvent({kind, screen});
        runtime.Frame(frame);
    }

    // As a member it is built before the constructor body runs, so the camera and the manager are
    // created with a runtime already in place.
    Runtime runtime;
    InputManager* manager = nullptr;
    std::vector<std::string> events;
};

// Four frames give three entries: the press frame raises no hold of its own, and the frame after
// the release raises nothing.
TEST_F(InputManagerTest, PressHoldRelease) {
    Send(PointerEvent::Kind::Down, {100, 100});
    runtime.Frame(Runtime::kFrame);
    Send(PointerEvent::Kind::Up, {100, 100});
    runtime.Frame(Runtime::kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "hold", "release"}));
}

TEST_F(InputManagerTest, PressOverUiCountsAsHold) {
    WholeScreenUi ui;
    Input::SetUiHandler(&ui);
    Send(PointerEvent::Kind::Down, {100, 100});
    EXPECT_EQ(events, std::vector<std::string>{"hold"});
    // The handler is a local object passed by address, so it is detached before it goes out of
    // scope.
    Input::SetUiHandler(nullptr);
}

TEST_F(InputManagerTest, SwipeIsTravelBetweenTwoHoldFramesEarlyInThePress) {
    // Screen pixels have y down; a move to smaller y is a move up the screen.
    struct Case {
        const char* what;
        float waitBefore;  // seconds held still after the press before the move
        Vec2 move;
        std::vector<std::string> swipes;
    };
    // The limit is strict: 11 px counts and 10 px does not. Each axis is judged by itself, so {12,
    // 12} raises two swipes, horizontal first.
    for (const Case& c : {
             Case{"11 px right, early", 0, {11, 0}, {"right"}},
             Case{"11 px left, early", 0, {-11, 0}, {"left"}},
             Case{"11 px up, early", 0, {0, -11}, {"up"}},
             Case{"11 px down, early", 0, {0, 11}, {"down"}},
             Case{"diagonal: both axes", 0, {12, 12}, {"right", "down"}},
             Case{"10 px is not past the threshold", 0, {10, 0}, {}},
             Case{"11 px right after 0.3 s", 0.35f, {11, 0}, {}},
         }) {
        Vec2 start{500, 500};
        Send(PointerEvent::Kind::Down, start);
        if (c.waitBefore > 0) runtime.Advance(c.waitBefore);
        // Drops the press and any holds from the wait, leaving only what the move frame raises.
        events.clear();
        Send(PointerEvent::Kind::Move, start + c.move);
        std::vector<std::string> swipes;
        for (const std::string& e : events) {
            if (e != "hold") swipes.push_back(e);
        }
        EXPECT_EQ(swipes, c.swipes) << c.what;
        // A second frame without travel raises nothing more: travel is measured from the last hold frame.
        events.clear();
        runtime.Frame(Runtime::kFrame);
        EXPECT_EQ(events, std::vector<std::string>{"hold"}) << c.what;
        // Ends the press so that the next case starts a new one with its own early time window.
        Send(PointerEvent::Kind::Up, start + c.move);
    }
}

TEST_F(InputManagerTest, TouchObjectIsThePieceUnderThePressOrTheLatestHold) {
    class Piece : public Component {};
    auto& target = GameObject::Create("piece");
    target.transform().SetPosition(Vec2{1, 1});
    target.AddComponent<CircleCollider2D>().SetRadius(0.3f);
    Piece& piece = target.AddComponent<Piece>();
    auto& plain = GameObject::Create("plain");
    plain.transform().SetPosition(Vec2{-1, 1});
    plain.AddComponent<CircleCollider2D>().SetRadius(0.3f);

    Camera& camera = *Camera::main();
    Send(PointerEvent::Kind::Down, camera.WorldToScreenPoint({1, 1}));
    Send(PointerEvent::Kind::Move, camera.WorldToScreenPoint({-1, 1}));
    // False asks for the place of the press, still (1, 1) after the pointer has moved on; true
    // asks for the latest hold, at (-1, 1).
    EXPECT_EQ(manager->GetTouchObject<Piece>(false), &piece);
    EXPECT_EQ(manager->GetTouchObject<Piece>(true), nullptr);  // a collider without a Piece
    // The point is 0.2 from the piece's centre, inside its 0.3 radius; (3, 3) on the next line is
    // over no collider.
    EXPECT_EQ(InputManager::GetTouchObject<Piece>(Vec3{1.2f, 1, 0}), &piece);
    EXPECT_EQ(InputManager::GetTouchObject<Piece>(Vec3{3, 3, 0}), nullptr);
    Vec3 world = InputManager::MousePosToWorld();
    EXPECT_NEAR(world.x, -1, 1e-3);
    EXPECT_NEAR(world.y, 1, 1e-3);
    EXPECT_EQ(world.z, 80);
}

}  // namespace

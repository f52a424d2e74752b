#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/input/ui_pointer_handler.h"
#include "engine/math/rect.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "tests/support/tap_log.h"

using namespace engine;
using testsupport::TapLog;

namespace {

// The UI's side of the routing contract: one opaque screen rectangle that takes every Down inside it.
class UiPanel final : public UiPointerHandler {
  public:
    Vec2 min, max;
    bool IsPointerOverUi(Vec2 p) const override {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool HandlePointer(const PointerEvent& e) override {
        return e.kind == PointerEvent::Kind::Down && IsPointerOverUi(e.screen);
    }
};

class TouchRouting : public ::testing::Test {
  protected:
    TouchRouting() { GameObject::Create("camera").AddComponent<Camera>(); }

    GameObject& Piece(const char* name, Vec3 at) {
        auto& piece = GameObject::Create(name);
        piece.transform().SetLocalPosition(at);
        piece.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        piece.AddComponent<TapLog>(taps);
        return piece;
    }
    void Tap(Vec2 world) {
        Vec2 screen = Camera::main()->WorldToScreenPoint(world);
        Input::QueueEvent({PointerEvent::Kind::Down, screen});
        Input::QueueEvent({PointerEvent::Kind::Up, screen});
        runtime.Frame(Runtime::kFrame);
    }

    Runtime runtime;
    std::vector<std::string> taps;
};

TEST_F(TouchRouting, NearestColliderToTheCameraWins) {
    struct Case {
        float zA, zB;
        const char* winner;
    };
    for (Case c : {Case{0, -2, "B"}, Case{-2, 0, "A"}, Case{-1, -1, "A"}}) {
        GameObject& a = Piece("A", {0, 0, c.zA});
        GameObject& b = Piece("B", {0.1f, 0, c.zB});
        taps.clear();
        Tap({0.05f, 0});
        EXPECT_EQ(taps, std::vector<std::string>{c.winner}) << c.zA << " vs " << c.zB;
        GameObject::Destroy(&a);
        GameObject::Destroy(&b);
        runtime.Frame(Runtime::kFrame);
    }
}

TEST_F(TouchRouting, OnlyDownsPickAndOnlyUnderThePoint) {
    Piece("A", {0, 0, 0});
    Input::QueueEvent({PointerEvent::Kind::Move, Camera::main()->WorldToScreenPoint({0, 0})});
    runtime.Frame(Runtime::kFrame);
    Tap({1, 1});
    EXPECT_TRUE(taps.empty());
    Tap({0.2f, 0});
    EXPECT_EQ(taps, std::vector<std::string>{"A"});
}

TEST_F(TouchRouting, UiOverAColliderSwallowsTheTap) {
    UiPanel panel;
    Input::SetUiHandler(&panel);
    Piece("A", {0, 0, 0});
    Vec2 at = Camera::main()->WorldToScreenPoint({0, 0});
    panel.min = at - Vec2{50, 50};
    panel.max = at + Vec2{50, 50};
    Tap({0, 0});
    EXPECT_TRUE(taps.empty());
    panel.min = panel.max = {-10, -10};  // the panel moved away
    Tap({0, 0});
    EXPECT_EQ(taps, std::vector<std::string>{"A"});
    Input::SetUiHandler(nullptr);
}

TEST_F(TouchRouting, SwitchedOffCollidersGetNothingAndHideNothing) {
    struct Case {
        const char* what;
        void (*switchOff)(GameObject&);
    };
    for (Case c : {
             Case{"disabled collider",
                  [](GameObject& o) { o.GetComponent<Collider2D>()->SetEnabled(false); }},
             Case{"inactive object", [](GameObject& o) { o.SetActive(false); }},
         }) {
        GameObject& front = Piece("front", {0, 0, -2});
        GameObject& back = Piece("back", {0, 0, 0});
        c.switchOff(front);
        taps.clear();
        Tap({0, 0});
        EXPECT_EQ(taps, std::vector<std::string>{"back"}) << c.what;
        GameObject::Destroy(&front);
        GameObject::Destroy(&back);
        runtime.Frame(Runtime::kFrame);
    }
}

TEST_F(TouchRouting, DisabledComponentsOfThePickedObjectAreSkipped) {
    GameObject& a = Piece("A", {0, 0, 0});
    auto& second = a.AddComponent<TapLog>(taps);
    second.SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(taps, std::vector<std::string>{"A"});
}

// A key reads as down for exactly the frame it arrived in.
TEST(InputKeys, AKeyIsDownOnlyInTheFrameItArrived) {
    Runtime runtime;
    Input::QueueKey(KeyCode::PageDown);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::PageDown));  // not before its frame
    runtime.Frame(Runtime::kFrame);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::PageDown));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::PageUp));
    runtime.Frame(Runtime::kFrame);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::PageDown));
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/input/focus.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "tests/support/tap_log.h"

using namespace engine;
using testsupport::TapLog;

namespace {

// Three pieces in a row and one below the middle, offered to the ring as a game would offer its board.
class FocusRing : public ::testing::Test {
  protected:
    FocusRing() {
        GameObject::Create("camera").AddComponent<Camera>();
        for (auto [name, at] : {std::pair{"left", Vec2{-2, 0}},
                                {"middle", Vec2{0, 0}},
                                {"right", Vec2{2, 0}},
                                {"below", Vec2{0, -1.5f}}}) {
            auto& piece = GameObject::Create(name);
            piece.transform().SetLocalPosition({at, 0});
            piece.AddComponent<CircleCollider2D>().SetRadius(0.3f);
            piece.AddComponent<TapLog>(taps);
            pieces.push_back(&piece);
        }
        source = Focus::AddSource([this](std::vector<FocusTarget>& out) {
            for (GameObject* piece : pieces) {
                if (!piece->activeInHierarchy()) continue;
                Vec2 at = Camera::main()->WorldToScreenPoint(piece->transform().position().xy());
                out.push_back({{at.x - 10, at.y - 10, 20, 20}, piece});
            }
        });
    }
    ~FocusRing() override { Focus::RemoveSource(source); }

    // One frame with `keys` queued; the name of the ringed piece after it.
    std::string Keys(std::initializer_list<KeyCode> keys) {
        for (KeyCode key : keys)
            Input::QueueKey(key);
        runtime.Frame(Runtime::kFrame);
        auto ringed = Focus::current();
        return ringed ? static_cast<const GameObject*>(ringed->id)->name : "";
    }

    Runtime runtime;
    std::vector<GameObject*> pieces;
    std::vector<std::string> taps;
    int source = 0;
};

TEST_F(FocusRing, FirstKeyShowsTheRingThenKeysMoveIt) {
    EXPECT_FALSE(Focus::current());
    struct Step {
        KeyCode key;
        const char* ringed;
    };
    // Reading order is top to bottom, then left to right: left, middle, right, below.
    Step steps[] = {{KeyCode::Right, "left"},  {KeyCode::Right, "middle"},   {KeyCode::Right, "right"},
                    {KeyCode::Right, "right"}, {KeyCode::Down, "below"},     {KeyCode::Up, "middle"},
                    {KeyCode::Left, "left"},   {KeyCode::Previous, "below"}, {KeyCode::Next, "left"},
                    {KeyCode::Next, "middle"}};
    for (const Step& s : steps)
        EXPECT_EQ(Keys({s.key}), s.ringed) << static_cast<int>(s.key);
}

TEST_F(FocusRing, PressTapsTheRingedPieceThroughTheRouting) {
    EXPECT_EQ(Keys({KeyCode::Press}), "left");
    EXPECT_TRUE(taps.empty()) << "the first key only shows the ring";
    Keys({KeyCode::Down, KeyCode::Press});
    EXPECT_EQ(taps, std::vector<std::string>{"below"});
}

TEST_F(FocusRing, ATargetThatWentAwayHandsTheRingToTheNearest) {
    Keys({KeyCode::Next, KeyCode::Next});
    ASSERT_EQ(Keys({}), "middle");
    pieces[1]->SetActive(false);
    EXPECT_EQ(Keys({}), "below");
    Focus::Hide();
    EXPECT_EQ(Keys({}), "");
    EXPECT_EQ(Keys({KeyCode::Up}), "below") << "shown again where it was";
}

}  // namespace

#pragma once
// A running game with a camera and a controller, and tiny boards built in code.

#include <gtest/gtest.h>

#include <memory>

#include <random>

#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/level_data.h"
#include "game/level_loader.h"
#include "game/level_parser.h"
#include "game/node.h"
#include "game/screw.h"
#include "game/wood.h"

namespace testsupport {

/// A level file of one plank on one screw; moving the screw to the free slot up top clears the board.
constexpr const char* kTinyLevel = R"({
  "slots": [{"x": 0, "y": 1}, {"x": 1.5, "y": 3}],
  "planks": [{"outline": [[-0.5, 1.3], [-0.5, 0.7], [0.5, 0.7], [0.5, 1.3]], "holes": [[0, 1]]}],
  "screws": [{"slot": 0}],
  "solution": [{"screw": 0}, {"slot": 1}]
})";

/// A straight flat plank from a to b with holes at the given points.
inline pinwood::PlankData Plank(engine::Vec2 a, engine::Vec2 b, std::vector<engine::Vec2> holes,
                                int layer = 0) {
    float m = 0.32f, h = 0.25f;
    pinwood::PlankData p;
    p.outline = {{a.x - m, a.y - h}, {b.x + m, b.y - h}, {b.x + m, b.y + h}, {a.x - m, a.y + h}};
    p.holes = std::move(holes);
    p.layer = layer;
    return p;
}

class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        runtime_ = std::make_unique<engine::Runtime>();
        auto& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.transform().SetLocalPosition({0, 0, -10});
        cameraObject.AddComponent<engine::Camera>();
        auto& object = engine::GameObject::Create("GameController");
        controller = &object.AddComponent<pinwood::GameController>();
        runtime_->Frame(engine::Runtime::kFrame);
    }
    void TearDown() override { runtime_.reset(); }

    /// Builds `data` as the controller's level (playing) and runs its first frame.
    pinwood::Level& Load(pinwood::LevelData data) {
        if (data.solution.empty()) data.solution.push_back({});
        EXPECT_EQ(pinwood::LevelParser::Validate(data), "");
        pinwood::Level& level = pinwood::LevelLoader::Build(data, controller->gameObject().transform());
        controller->currentLevel = level;
        controller->currentLevelObject = level.gameObject();
        controller->SetState(pinwood::GameController::State::Playing);
        Frames(1);
        return level;
    }
    void Frames(int n) { runtime_->Frames(n); }
    void Advance(float seconds) { runtime_->Advance(seconds); }
    /// A touch down and up on the piece's screen point, routed like a real one.
    void Tap(const engine::Component& piece) {
        engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint(piece.transform().position().xy());
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
        Frames(1);
    }

    pinwood::GameController* controller = nullptr;

  private:
    std::unique_ptr<engine::Runtime> runtime_;
};

/// One plank on slots 0 and 1 (y = 1), free slots 2 and 3 up top.
inline pinwood::LevelData OnePlank() {
    pinwood::LevelData d;
    d.number = 1;
    d.slots = {{{-1.2f, 1}}, {{1.2f, 1}}, {{-0.6f, 3.6f}}, {{0.6f, 3.6f}}};
    d.planks = {Plank({-1.2f, 1}, {1.2f, 1}, {{-1.2f, 1}, {1.2f, 1}})};
    d.screws = {{0}, {1}};
    return d;
}

}  // namespace testsupport

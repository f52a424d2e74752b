#pragma once
// The game as the binary runs it headless, minus the screens: a camera, the game controller and a level,
// on the virtual clock. With a device the null device is there to be watched (a window's drawing without
// the window); without one nothing is drawn.

#include <box2d/box2d.h>

#include <memory>
#include <string>

#include "engine/app/headless_driver.h"
#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/screw.h"
#include "game/wood.h"

namespace bench {

struct HeadlessGame {
    std::unique_ptr<engine::HeadlessDriver> driver;
    engine::Runtime runtime;
    pinwood::GameController* controller = nullptr;

    explicit HeadlessGame(bool device)
        : driver(device ? std::make_unique<engine::HeadlessDriver>() : nullptr) {
        engine::Prefs::OpenInMemory();
        auto& camera = engine::GameObject::Create("Main Camera");
        camera.transform().SetLocalPosition({0, 0, -10});
        camera.AddComponent<engine::Camera>().orthographicSize = 5;
        controller = &engine::GameObject::Create("GameController").AddComponent<pinwood::GameController>();
        runtime.Frame(engine::Runtime::kFrame);
    }
    /// Whether the null device's frames are drawn (needs a device).
    void Watch(bool watched) {
        if (driver) driver->device().SetWatched(watched);
    }
    /// Level n as the player meets it: it is the current level, so no other level's rules (the first
    /// level's tutorial hint) run on it.
    pinwood::Level& Load(int n) {
        controller->currentLevelID = n;
        controller->LoadLevel(n, false);
        runtime.Frame(engine::Runtime::kFrame);
        return *controller->currentLevel;
    }
    /// Mid-game: every other screw leaves the board, so planks swing and fall into each other.
    void Release() {
        pinwood::Level& level = *controller->currentLevel;
        for (size_t i = 0; i < level.Screws.size(); i += 2)
            level.Screws[i]->AddNode(nullptr);
    }
    void Tap(const engine::Component& piece) {
        engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint(piece.transform().position().xy());
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
        runtime.Frame(engine::Runtime::kFrame);
    }
    /// One frame at the physics step, so each frame holds exactly one Box2D step.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(engine::Time::fixedDeltaTime);
    }
};

/// The floor a frame is measured against: the very same bodies and joints stepped by Box2D alone, with the
/// game's parking of loose planks fallen far out of view, so both loops step the same bodies.
inline void RawStep(float parkBelowY) {
    b2World& world = engine::PhysicsWorld::Instance().world();
    world.Step(engine::Time::fixedDeltaTime, engine::PhysicsWorld::kVelocityIterations,
               engine::PhysicsWorld::kPositionIterations);
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && body->IsEnabled() && !body->GetJointList() &&
            body->GetPosition().y < parkBelowY)
            body->SetEnabled(false);
}

/// Where the game parks a loose plank: Wood's distance below the main camera's view.
inline float ParkBelowY() {
    const engine::Camera* camera = engine::Camera::main();
    return camera->transform().position().y - camera->orthographicSize - pinwood::Wood::kParkedBelowView;
}

}  // namespace bench

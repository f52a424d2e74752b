#pragma once
// The game's real scene without a window: the board camera, the game controller and every screen built by
// the screen layout, on the virtual clock with the recording audio back end and a fresh in-memory store.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/sound_manager.h"
#include "engine/app/headless_driver.h"
#include "engine/app/runtime.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/level_data.h"
#include "game/level_loader.h"
#include "ui/explainer.h"
#include "ui/list_level.h"
#include "ui/screen_layout.h"
#include "ui/ui_controller.h"

namespace screenstest {

class ScreensTest : public testing::Test {
  protected:
    using State = pinwood::GameController::State;

    /// A player who has met every first-time explanation: tests of other things see no explaining line
    /// (tests/ui/explainer_test.cpp clears them).
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        for (const auto& topic : {pinwood::Explainer::kLookOffer, pinwood::Explainer::kLockedSlot,
                                  pinwood::Explainer::kNextLevel})
            engine::Prefs::SetInt(topic.key, 1);
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }

    /// Builds the scene as the game does and runs its first frames: the game screen opens, then the
    /// sounds the first screen does not need load.
    void Start() {
        auto& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.transform().SetLocalPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        auto& levels = engine::GameObject::Create("Levels");
        game = &engine::GameObject::Create("GameController").AddComponent<pinwood::GameController>();
        game->levelParent = levels;
        ui = &pinwood::ScreenLayout::Build(*camera);
        sounds = pinwood::SoundManager::Instance();
        runtime.Frames(1);
        runtime.Advance(0.1f);
    }

    /// Puts a board built in code in place of the loaded level, in play, and runs its first frame.
    pinwood::Level& Board(const pinwood::LevelData& data) {
        game->DestroyLevel();
        pinwood::Level& level = pinwood::LevelLoader::Build(data, game->levelParent->transform());
        game->currentLevel = level;
        game->currentLevelObject = level.gameObject();
        game->SetState(State::Playing);
        runtime.Frames(1);
        return level;
    }

    int Count(engine::AudioEvent::Kind kind, const std::string& clip) {
        auto& events = driver.audio().events;
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const engine::AudioEvent& e) {
            return e.kind == kind && e.clip == clip;
        }));
    }
    int Effects(const std::string& name) { return Count(engine::AudioEvent::Kind::OneShot, name); }
    std::string Music() {
        auto& source = sounds->backgroundSound;
        return source && source->clip ? source->clip->name : "";
    }
    bool MusicFading() { return engine::Scheduler::Instance().IsRunning(sounds->coFadeBackgroundSound); }

    engine::Runtime runtime;
    engine::HeadlessDriver driver;
    engine::Camera* camera = nullptr;
    pinwood::GameController* game = nullptr;
    pinwood::UIController* ui = nullptr;
    pinwood::SoundManager* sounds = nullptr;
};

}  // namespace screenstest

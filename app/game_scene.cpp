#include "game_scene.h"

#include "app/concrete_services.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "game/board_focus.h"
#include "game/game_controller.h"
#include "services/ads_manager.h"
#include "services/bridge.h"
#include "services/cross_ads_manager.h"
#include "services/services_manager.h"
#include "ui/fill_camera_view.h"
#include "ui/focus_ring_view.h"
#include "ui/screen_layout.h"

namespace pinwood {

GameController& GameScene::Build(bool unlockAll) {
    ConcreteServices::Choose();
    // The platform services run from launch, so videos are loaded before the player needs one.
    Bridge::Instance();
    AdsManager::Instance();
    ServicesManager::Instance();
    CrossAdsManager::Instance();

    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = engine::Color::Hex(0x8a6a4a);

    auto& background = engine::GameObject::Create("Background");
    background.transform().SetLocalPosition({0, 0, 10});
    auto& sprite = background.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Resources::Load<engine::Texture>("Board/background");
    background.AddComponent<FillCameraView>();

    auto& levels = engine::GameObject::Create("Levels");
    auto& controllerObject = engine::GameObject::Create("GameController");
    auto& controller = controllerObject.AddComponent<GameController>(unlockAll);
    controller.levelParent = levels;
    // After the game controller, so that its start runs before the screen controller's.
    ScreenLayout::Build(camera);
    // Keyboard and gamepad play: the board's pieces join the screens' buttons as focus targets.
    controllerObject.AddComponent<BoardFocus>();
    FocusRingView::Build();
    return controller;
}

}  // namespace pinwood

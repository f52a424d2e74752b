/*
 * Ties the logo, the backdrop and the promotion to the menu's own enable and disable, and chains
 * the logo's two animations through a completion listener. Both buttons pass a callback to the
 * controller's fade, which looks the controller up again when it runs.
 */
#include "ui/main_menu.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "ui/ui_controller.h"

namespace pinwood {

void MainMenu::OnEnable() {
    ShowArt(true);
    if (crossAds) crossAds->ShowCrossAds();
    Active();
}

void MainMenu::OnDisable() {
    logoDone_ = {};
    ShowArt(false);
}

void MainMenu::Active() {
    if (!skeleton || !skeleton->valid()) return;
    auto& state = skeleton->state();
    state.SetAnimation(0, "Logo_Start", false);
    engine::Ref<engine::SkeletonAnimation> logo = skeleton;
    // Without the name check, the completion of any other animation, the idle included, would
    // start the idle again.
    logoDone_ = state.complete.Connect([logo](const engine::TrackEntry& entry) {
        if (logo && entry.animation && entry.animation->name == "Logo_Start")
            logo->state().SetAnimation(0, "Logo_Idle", true);
    });
    skeleton->ApplyNow();
}

void MainMenu::OnClickSelectLevel() {
    UIController* ui = UIController::Instance();
    if (!ui) return;
    ui->StartFadeScreen([] {
        if (UIController* c = UIController::Instance()) c->OpenListLevel();
    });
}

void MainMenu::OnClickWorkshop() {
    UIController* ui = UIController::Instance();
    if (!ui) return;
    ui->StartFadeScreen([] {
        if (UIController* c = UIController::Instance()) c->OpenWorkshop();
    });
}

void MainMenu::ShowArt(bool shown) {
    if (skeleton) skeleton->gameObject().SetActive(shown);
    if (backdrop) backdrop->gameObject().SetActive(shown);
}

// The window may change shape: the backdrop always covers the camera's whole view.
void MainMenu::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !backdrop) return;
    // orthographicSize is half the view's height: a size of 5 at aspect 0.5 gives a backdrop 5
    // wide and 10 high.
    float height = 2 * camera->orthographicSize;
    backdrop->size = engine::Vec2{height * camera->aspect(), height};
}

}  // namespace pinwood

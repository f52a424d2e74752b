#include "ui/scale_screen.h"

#include "core/task_util.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "game/game_controller.h"

namespace pinwood {

float ScaleScreen::FittedSize(float authored, engine::Vec2 reference, engine::Vec2 screen) {
    if (reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return authored;
    float referenceAspect = reference.x / reference.y;
    float screenAspect = screen.x / screen.y;
    float fitted = authored * (referenceAspect / screenAspect);
    return fitted < authored ? authored : fitted;
}

float ScaleScreen::MatchFor(float roundedAspect, float authored) {
    if (roundedAspect < 0.5f) return 0.2f;
    if (roundedAspect > 0.5f) return 1.0f;
    return authored;
}

void ScaleScreen::Awake() {
    c = gameObject().GetComponent<engine::Camera>();
    if (c) authoredSize_ = c->orthographicSize;
    if (UICanvas) authoredMatch_ = UICanvas->matchWidthOrHeight;
    Apply();
}

// A desktop window can change shape at any time, where a phone screen cannot: fit again on every change.
// The game controller's own match rule comes after this one at start, so it does after a resize too.
void ScaleScreen::Update() {
    if (engine::Camera::screenSize() == appliedScreen_) return;
    Apply();
    if (GameController* game = GameController::Instance()) game->MatchCanvasToScreen();
}

void ScaleScreen::Apply() {
    engine::Vec2 screen = engine::Camera::screenSize();
    appliedScreen_ = screen;
    if (!c || !UICanvas) return;
    c->orthographicSize = FittedSize(authoredSize_, UICanvas->referenceResolution, screen);
    engine::Camera* main = engine::Camera::main();
    float aspect = main ? main->aspect() : screen.x / screen.y;
    UICanvas->matchWidthOrHeight = MatchFor(static_cast<float>(TaskUtil::Round(aspect, 2)), authoredMatch_);
}

}  // namespace pinwood

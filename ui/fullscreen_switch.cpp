/*
 * Switches the window in and out of fullscreen and keeps the button's picture in step. Toggle
 * never touches the picture; LateUpdate reads the window's state each frame, so a switch made
 * elsewhere shows too.
 */
#include "ui/fullscreen_switch.h"

#include "core/notice.h"
#include "core/ui_factory.h"
#include "engine/app/window_driver.h"
#include "engine/log/debug_log.h"
#include "ui/ui_controller.h"

namespace pinwood {
namespace {

// No window counts as not fullscreen, so the button then shows the enter picture.
bool Fullscreen() {
    engine::WindowDriver* window = engine::WindowDriver::Current();
    return window && window->fullscreen();
}

}  // namespace

void FullscreenSwitch::Awake() {
    image_ = gameObject().GetComponent<engine::Image>();
    enter_ = UiFactory::Sprite("UI/button_fullscreen");
    leave_ = UiFactory::Sprite("UI/button_windowed");
    if (image_) image_->sprite = enter_;
}

void FullscreenSwitch::Toggle() {
    engine::WindowDriver* window = engine::WindowDriver::Current();
    // Only a switch that succeeded ends here; a refusal and a missing window both go on to the
    // notice.
    if (window && window->SetFullscreen(!window->fullscreen())) return;
    if (!window) engine::Debug::Log("fullscreen: no window to switch");
    UIController* ui = UIController::Instance();
    if (ui) Notice::Show(ui->gameObject(), {kRefused, nullptr});
}

void FullscreenSwitch::LateUpdate() {
    if (!image_) return;
    const auto& wanted = Fullscreen() ? leave_ : enter_;
    if (image_->sprite != wanted) image_->sprite = wanted;
}

}  // namespace pinwood

/*
 * Turns a key character into an action on the HUD. Most keys go through TapButton, which looks a
 * button up by object name and queues a pointer press and release at its centre. Music, sound and
 * the shortcut list call into UIController's objects instead and report false while there is no
 * controller.
 */
#include "ui/keyboard_shortcuts.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "ui/shortcut_overlay.h"
#include "ui/ui_controller.h"

namespace pinwood {
namespace {

bool TapButton(const char* name) {
    engine::GameObject* button = engine::GameObject::Find(name);
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    engine::Vec2 at = rect->ScreenBounds().center();
    // If the hit test finds another object on top, a finger could not reach the button either, so
    // the key does nothing.
    if (engine::EventSystem::ClickTargetAt(at) != button) return false;
    engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
    // The tap is only queued: true means it was sent, not that the button has acted.
    engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
    return true;
}

}  // namespace

bool KeyboardShortcuts::OpenSettings() {
    return TapButton("ButtonSettings");
}

bool KeyboardShortcuts::Press(char key) {
    UIController* ui = UIController::Instance();
    switch (key) {
        case 'z':
            // The editor's undo is tried only if the game's could not be tapped, so one key press
            // never taps both.
            return TapButton("ButtonUndo") || TapButton("ButtonEditorUndo");
        case 'y':
            return TapButton("ButtonEditorRedo");
        case 'h':
            return TapButton("ButtonHint");
        case 'k':
            return TapButton("ButtonSkill");
        case 'n':
            return TapButton("ButtonNext");
        case 'r':
            return TapButton("ButtonReplay");
        case 'm':
            if (ui) ui->OnMusicButtonClick();
            return ui != nullptr;
        case 's':
            if (ui) ui->OnSoundButtonClick();
            return ui != nullptr;
        case '?':
            if (ui && ui->shortcutOverlay) ui->shortcutOverlay->Toggle();
            return ui && ui->shortcutOverlay;
        default:
            return false;
    }
}

}  // namespace pinwood
